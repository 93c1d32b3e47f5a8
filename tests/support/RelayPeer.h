#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/Settings.h"
#include "common/SocketIoPacket.h"

/// A connection to the battle server that is worked by hand, so that it can say what no client would. It answers
/// pings only while it receives. A wait that takes a minute throws.
class RelayPeer final {
public:
    using Json = nlohmann::json;

    struct Message {
        std::string channel;
        Json payload;
        bool operator==(const Message&) const = default;
    };

    /// How much of what it has not read the system keeps for it.
    enum class Buffer { Usual, Small };

    /// Connects to the settings' battle port; "r" and "ox" of its messages will be these. With a small buffer, the
    /// server's queue for it fills soon once it stops reading.
    RelayPeer(common::Settings settings, std::string room, std::string player, Buffer buffer = Buffer::Usual);
    ~RelayPeer();

    /// The "k" and "t" of a fresh lookup.
    Json lookUp() const;
    /// True when the server accepts, false when it closes the connection.
    bool authenticate(Json credentials);
    bool authenticate() { return authenticate(lookUp()); }

    /// Adds "r" and "ox" unless the payload has them.
    Json sign(Json payload) const;
    /// The longest "m" that the payload may carry, once signed and sealed, and still be passed on.
    std::size_t longestPadding(Json payload) const;
    void send(const std::string& channel, Json payload);
    /// Seals any text.
    void sendText(const std::string& channel, const std::string& text);
    void sendFrame(const std::string& frame);
    /// Returns once the server has dealt with all that was sent, or has closed. What arrives meanwhile is lost.
    void sync();

    // Both give nothing once the connection has ended.
    std::optional<Message> receive();
    std::optional<common::SocketIoPacket> receivePacket();

private:
    struct Link;

    common::Settings settings_;
    std::string room_;
    std::string player_;
    std::unique_ptr<Link> link_;
};

inline std::ostream& operator<<(std::ostream& out, const RelayPeer::Message& message) {
    return out << message.channel << ' ' << message.payload;
}
