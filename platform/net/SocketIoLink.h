#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/SocketIoPacket.h"

namespace engine {

/// The network side of a SocketIoClient: the WebSocket, the handshake and the heartbeat, on the socket thread.
class SocketIoLink {
public:
    /// Called on the socket thread with Connect and Events, and last of all with either ConnectError (the session
    /// never began) or Disconnect (it has ended), whose text gives the reason.
    using Listener = std::function<void(const common::SocketIoPacket&)>;

    static std::shared_ptr<SocketIoLink> open(const std::string& url, Listener listener);
    virtual ~SocketIoLink() = default;

    /// Packets sent before the session has begun wait for it.
    virtual void send(const common::SocketIoPacket& packet) = 0;
    /// Ends the session once everything sent has left.
    virtual void close() = 0;
};

}  // namespace engine
