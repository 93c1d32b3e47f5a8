#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace server {

/// One socket.io connection. Neither call reaches the handler before it returns.
class Socket {
public:
    virtual ~Socket() = default;

    /// A peer that lets too much pile up unread is dropped.
    virtual void emit(const std::string& event, const std::string& text) = 0;
    /// The peer has shown who it is: the connection is kept, however quiet. One that is not kept within a few seconds
    /// of opening is closed, and may be closed sooner to make room for others. False when kept ones already hold their
    /// share of the connections: the caller is to close it.
    virtual bool keep() = 0;
    virtual void close() = 0;
};

/// Hears the connections of one port.
class SocketHandler {
public:
    virtual ~SocketHandler() = default;

    /// Comes before each frame that the peer sent is read, whatever it holds; the handler may close the socket.
    virtual void onFrame(Socket& socket, std::size_t bytes) = 0;
    virtual void onEvent(Socket& socket, const std::string& event, const std::string& text) = 0;
    /// Comes once, however the connection ended. The socket must not be used after it.
    virtual void onClose(Socket& socket) = 0;
};

/// A peer is pinged `interval` after its last answer, and is dead when it takes longer than `timeout` to give the next.
struct Heartbeat {
    std::chrono::milliseconds interval = std::chrono::seconds(10);
    std::chrono::milliseconds timeout = std::chrono::seconds(20);
};

}  // namespace server
