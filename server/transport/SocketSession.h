#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "server/transport/Socket.h"

namespace server {

/// Speaks socket.io over WebSocket on an accepted connection, for as long as that lasts.
void startSocketSession(boost::asio::ip::tcp::socket connection, SocketHandler& handler, Heartbeat heartbeat);

}  // namespace server
