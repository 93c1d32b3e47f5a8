#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "server/game/World.h"
#include "server/relay/Lookup.h"
#include "server/transport/Socket.h"

namespace server {

/// The battle server. It vouches for who sent a message and passes it to the whole room, the sender included; every
/// rule of the lobby and the battle is the host's. See docs/coop.md.
class Relay final : public SocketHandler {
public:
    /// A guest seat may send `bytesPerSecond`, and four times that at once. See docs/coop.md.
    static constexpr double kBytesPerSecond = 16 * 1024;
    /// The host sends every snapshot of the battle and answers every join request, so it may send this many times
    /// what a guest may.
    static constexpr double kHostShare = 4;

    Relay(World& world, Lookup& lookup, double bytesPerSecond = kBytesPerSecond);
    ~Relay() override;
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    void onFrame(Socket& socket, std::size_t bytes) override;
    void onEvent(Socket& socket, const std::string& event, const std::string& text) override;
    void onClose(Socket& socket) override;

private:
    using Clock = std::chrono::steady_clock;
    /// A room and a player in it.
    using Place = std::pair<std::string, std::string>;

    /// What a player may still send into a room. It belongs to the player, not to a connection, so leaving and
    /// joining again earns nothing.
    struct Allowance {
        /// The bytes that it may still send at once. It earns them back at a steady rate, up to a limit.
        double bytes = 0;
        Clock::time_point earnedUntil = Clock::now();
        /// When a join request of a guest's is passed on next. Each makes the host answer the whole room.
        Clock::time_point nextJoin;

        /// False once it has sent more than any battle does.
        bool spend(std::size_t sent, double bytesPerSecond);
    };

    /// What an authenticated connection is bound to.
    struct Seat {
        std::string room;
        std::string player;
        std::string pass;    ///< What its messages name as their room.
        bool ended = false;  ///< Its battle is over, so its leaving is no news.
        bool host = false;
        Allowance allowance;
    };

    /// What a player left in a room with its last connection there.
    struct LeftBehind {
        Allowance allowance;
        Clock::time_point leftAt;
    };

    void admit(Socket& socket, const std::string& text);
    /// Ends the player's connection unless it is to that room.
    void endSeatElsewhere(const std::string& player, const std::string& room);
    double rateOf(const Seat& seat) const { return seat.host ? kHostShare * bytesPerSecond_ : bytesPerSecond_; }
    Allowance allowanceFor(const Place& place, bool host);
    void forgetFullAllowances();
    void broadcast(const std::string& room, const std::string& event, const std::string& text) const;

    World& world_;
    Lookup& lookup_;
    double bytesPerSecond_;
    std::map<Socket*, Seat> seats_;
    std::map<std::string, std::map<std::string, Socket*>> rooms_;  ///< By room, then by player.
    std::map<std::string, Socket*> players_;                       ///< The one connection of each player.
    std::map<Place, LeftBehind> leftBehind_;
    std::deque<std::pair<Clock::time_point, Place>> leavings_;  ///< Oldest first.
};

}  // namespace server
