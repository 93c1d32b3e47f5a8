#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/game/Room.h"
#include "server/storage/Database.h"

namespace server {

/// The stored co-op rooms.
class Rooms final {
public:
    explicit Rooms(Database& database) : database_(database) {}

    std::optional<Room> find(const std::string& id);
    /// Those that look for players and whose host was heard from at `time` or later, newest first.
    std::vector<Room> openSince(int time);
    void save(const Room& room);
    void remove(const std::string& id);
    /// Removes the host's rooms whose battle has not begun.
    void removeLobbiesOf(const std::string& host);
    void forgetBefore(int time);

    /// Whether the API has let the player into the room, as its host or as a guest.
    bool admits(const std::string& id, const std::string& player);
    /// Frees the seat of a guest who has left the lobby; with its host the whole room goes. Once the battle has begun
    /// it does nothing.
    void releaseSeat(const std::string& id, const std::string& player);

private:
    Database& database_;
};

}  // namespace server
