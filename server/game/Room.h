#pragma once

#include <map>
#include <set>
#include <string>

#include "server/game/Account.h"
#include "server/game/Encounter.h"

namespace server {

/// A co-op room. Everyone in it fights the same encounter, and each gets all of its drops.
struct Room {
    static constexpr int kMaxGuests = 3;
    enum class Phase { Made, Open, Fighting };

    bool holds(const std::string& player) const { return player == host || guests.contains(player); }
    bool isFull() const { return std::ssize(guests) >= kMaxGuests; }

    std::string id;
    Phase phase = Phase::Made;
    int seenAt = 0;  ///< When its host was last heard from.
    std::string host;
    std::set<std::string> guests;
    std::map<std::string, std::string> passHashes;  ///< Of the passes not yet used, by player. See Rooms.
    std::string word;                               ///< A room that has one is listed only to those who give it.
    std::set<std::string> barred;                   ///< Players dropped for flooding, who may not come back.
    Creature leader;
    Encounter encounter;
};

}  // namespace server
