#pragma once

#include <chrono>
#include <map>
#include <string>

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

    Relay(World& world, Lookup& lookup, double bytesPerSecond = kBytesPerSecond)
        : world_(world), lookup_(lookup), bytesPerSecond_(bytesPerSecond) {}

    void onFrame(Socket& socket, std::size_t bytes) override;
    void onEvent(Socket& socket, const std::string& event, const std::string& text) override;
    void onClose(Socket& socket) override;

private:
    using Clock = std::chrono::steady_clock;

    /// What an authenticated connection is bound to.
    struct Seat {
        std::string room;
        std::string player;
        std::string pass;    ///< What its messages name as their room.
        bool ended = false;  ///< Its battle is over, so its leaving is no news.
        /// Every snapshot and answer of the battle is the host's, and a guest can make it answer, so the host is
        /// bounded by length alone.
        bool host = false;
        /// When a join request of a guest's is passed on next. Each makes the host answer the whole room.
        Clock::time_point nextJoin;
        /// The bytes that it may still send at once. It earns them back at a steady rate, up to a limit.
        double allowance = 0;
        Clock::time_point earnedUntil = Clock::now();

        /// False once it has sent more than any battle does.
        bool spend(std::size_t bytes, double bytesPerSecond);
    };

    void admit(Socket& socket, const std::string& text);
    void broadcast(const std::string& room, const std::string& event, const std::string& text) const;

    World& world_;
    Lookup& lookup_;
    double bytesPerSecond_;
    std::map<Socket*, Seat> seats_;
    std::map<std::string, std::map<std::string, Socket*>> rooms_;  ///< By room, then by player.
};

}  // namespace server
