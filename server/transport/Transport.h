#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/transport/Http.h"
#include "server/transport/Socket.h"

namespace server {

/// The server's sockets, and the one thread that serves them all. Handlers never run side by side.
class Transport final {
public:
    /// Answers one line with another; neither holds its line break.
    using LineHandler = std::function<std::string(const std::string&)>;

    Transport();
    ~Transport();

    /// Returns the port, which the system chooses for 0. Throws when it cannot be had.
    int serveHttp(const std::string& address, int port, HttpHandler handler);
    /// The same for socket.io over WebSocket. The handler must last while `run` does.
    int serveSockets(const std::string& address, int port, SocketHandler& handler, Heartbeat heartbeat = {});
    /// Takes one line from each connection to a Unix socket.
    void serveLines(const std::string& socketPath, LineHandler handler);
    /// For a server whose standard input is a pipe that its parent holds open and never writes to.
    void stopWhenInputEnds();

    /// Runs the task after the handlers that are ready to run now.
    void post(std::function<void()> task);
    /// Runs the task once `delay` has passed, unless the transport has ended before.
    void after(std::chrono::steady_clock::duration delay, std::function<void()> task);

    /// Returns after SIGTERM or SIGINT, never in the middle of a handler.
    void run();

private:
    struct Loop;
    std::unique_ptr<Loop> loop_;
};

}  // namespace server
