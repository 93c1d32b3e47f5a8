#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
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
    /// A seat, the host's as a guest's, may send `bytesPerSecond`, and four times that at once. See docs/coop.md.
    static constexpr double kBytesPerSecond = 16 * 1024;
    /// Runs a task once a span has passed, on the thread of the relay's other calls.
    using Timer = std::function<void(std::chrono::steady_clock::duration, std::function<void()>)>;

    Relay(World& world, Lookup& lookup, Timer timer, double bytesPerSecond = kBytesPerSecond);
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

    /// Each join request that it passes on makes the host answer the whole room, so a room passes one at a time.
    struct JoinGate {
        Clock::time_point opensAt;
        /// At most one of each seat's, oldest first.
        std::deque<std::pair<Socket*, std::string>> held;
        /// The timer that will pass on the next of them; one that finds another here has been superseded.
        std::uint64_t timer = 0;
    };

    void admit(Socket& socket, const std::string& text);
    void requestJoin(Socket& socket, const Seat& seat, const std::string& text);
    void openJoinGate(const std::string& room, std::uint64_t timer);
    /// Ends the player's connection unless it is to that room.
    void endSeatElsewhere(const std::string& player, const std::string& room);
    Allowance allowanceFor(const Place& place);
    void forgetFullAllowances();
    void broadcast(const std::string& room, const std::string& event, const std::string& text) const;

    World& world_;
    Lookup& lookup_;
    Timer timer_;
    double bytesPerSecond_;
    Clock::duration joinInterval_;  ///< Between the join requests that a room passes on.
    std::map<Socket*, Seat> seats_;
    std::map<std::string, std::map<std::string, Socket*>> rooms_;  ///< By room, then by player.
    std::map<std::string, Socket*> players_;                       ///< The one connection of each player.
    std::map<Place, LeftBehind> leftBehind_;
    std::map<std::string, JoinGate> joinGates_;  ///< By room.
    std::uint64_t timers_ = 0;
    std::deque<std::pair<Clock::time_point, Place>> leavings_;  ///< Oldest first.
};

}  // namespace server
