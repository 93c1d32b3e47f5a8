#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "server/transport/Connections.h"
#include "server/transport/Socket.h"

namespace server {

/// Speaks socket.io over WebSocket on an accepted connection, for as long as that lasts.
void startSocketSession(boost::asio::ip::tcp::socket connection, Connections& connections, SocketHandler& handler,
                        Heartbeat heartbeat);

}  // namespace server
