#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SocketIoClient;

/// Hears how a connection ends.
class SocketIoDelegate {
public:
    virtual ~SocketIoDelegate() = default;
    /// The connection could not be made.
    virtual void onError(SocketIoClient* client, const std::string& text) = 0;
    /// An established connection is over; follows the "disconnect" event.
    virtual void onClose(SocketIoClient* client) = 0;
};

/// A socket.io connection over WebSocket. Everything is heard later, in order, on the main thread: "connect" once the
/// server has accepted, then the server's events, then "disconnect" when the link is closed or lost. It never
/// reconnects. The client may be destroyed at any time, even inside its own handler; nothing is heard after that.
class SocketIoClient final {
public:
    using Handler = std::function<void(SocketIoClient* client, const std::string& text)>;

    /// Starts to connect to "http://host:port". Never null: every failure reaches the delegate's `onError`.
    static std::unique_ptr<SocketIoClient> connect(const std::string& url, SocketIoDelegate* delegate);
    ~SocketIoClient();
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    void setDelegate(SocketIoDelegate* delegate);
    void on(const std::string& event, Handler handler);
    /// Sends `text` as the event's one argument, a JSON string.
    void emit(const std::string& event, const std::string& text);
    /// Sends what was emitted so far, then closes. Nothing more is heard.
    void disconnect();

private:
    struct State;
    SocketIoClient();

    std::shared_ptr<State> state_;
};

}  // namespace engine
