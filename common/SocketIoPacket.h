#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

/// One WebSocket text frame of socket.io protocol 5 over Engine.IO 4, on the default namespace.
///
/// A session goes: the server sends Open; the client sends Connect and the server answers Connect; then Events flow
/// both ways, while the server sends a Ping every `pingInterval` and the client answers each with a Pong. A Connect
/// to any other namespace is answered with a ConnectError on that namespace, as socket.io servers do.
struct SocketIoPacket {
    enum class Type { Open, Close, Ping, Pong, Connect, Disconnect, Event, ConnectError, Ignored };

    /// The request target that opens a session.
    static constexpr std::string_view kTarget = "/socket.io/?EIO=4&transport=websocket";
    /// Our server announces this limit, and drops a client that exceeds it.
    static constexpr std::size_t kMaxFrameBytes = 32 * 1024;
    static constexpr std::string_view kDefaultNamespace = "/";

    Type type = Type::Ignored;
    /// Event: its name.
    std::string name{};
    /// Event: its first argument (a JSON string gives its content, anything else its JSON text).
    /// Open, and the server's Connect: the session id. ConnectError: the message.
    std::string text{};
    /// Open: the heartbeat, in milliseconds.
    int pingInterval = 0;
    int pingTimeout = 0;
    /// Connect and ConnectError: the namespace.
    std::string nsp{kDefaultNamespace};

    static SocketIoPacket event(std::string name, std::string text);

    std::string encode() const;

    bool isOnDefaultNamespace() const { return nsp == kDefaultNamespace; }

    /// Nothing for a malformed frame. Well-formed packets that we have no use for (acknowledgements, and those of
    /// other namespaces but Connect and ConnectError) come back as Ignored.
    static std::optional<SocketIoPacket> decode(std::string_view frame);

private:
    /// What comes between a message's type and its body.
    std::string onNamespace() const;
};

}  // namespace common
