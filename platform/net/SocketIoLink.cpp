#include "platform/net/SocketIoLink.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/net/Url.h"

namespace engine {
namespace {

namespace asio = boost::asio;
using boost::system::error_code;
using common::SocketIoPacket;
using tcp = asio::ip::tcp;
using Type = SocketIoPacket::Type;

constexpr std::chrono::seconds kConnectTimeout{10};
constexpr std::chrono::seconds kCloseTimeout{2};
constexpr std::size_t kMaxFrameBytes = 1 << 20;

class WebSocketLink;

/// The context of every link, and its thread. The context is never destroyed, so a client that lives as long as the
/// process can still let go of its link; the thread runs from the first link until the platform shuts down.
struct SocketThread {
    asio::io_context& context = *new asio::io_context;
    std::jthread thread;
    /// Touched on the main thread alone.
    std::vector<std::weak_ptr<WebSocketLink>> links;

    bool isRunning() const { return thread.joinable(); }
    void startOnce();
    void shutDown();
};

SocketThread& socketThread() {
    static auto& sockets = *new SocketThread;
    return sockets;
}

class WebSocketLink final : public SocketIoLink, public std::enable_shared_from_this<WebSocketLink> {
public:
    explicit WebSocketLink(Listener listener) : listener_(std::move(listener)) {}

    void start(const std::string& address) {
        asio::post(context_, [this, self = shared_from_this(), url = Url::parse(address)] {
            if (phase_ == Phase::Over) return;
            if (!url || url->secure) return finish("not an http address");
            url_ = *url;
            expireAfter(kConnectTimeout);
            resolve(url_.isLoopback() ? "127.0.0.1" : url_.host);
        });
    }

    void send(const SocketIoPacket& packet) override {
        // Once the platform has shut down every link is over, and nothing would run this.
        if (!socketThread().isRunning()) return;
        asio::post(context_, [this, self = shared_from_this(), frame = packet.encode()] {
            if (phase_ == Phase::Connecting) early_.push_back(frame);
            if (phase_ == Phase::Connected) write(frame);
        });
    }

    void close() override {
        if (!socketThread().isRunning()) return;
        asio::post(context_, [this, self = shared_from_this(), work = PendingWork()] {
            if (phase_ != Phase::Connected) return finish("closed");
            closing_ = work;
            phase_ = Phase::Closing;
            expireAfter(kCloseTimeout);
            write(SocketIoPacket{.type = Type::Disconnect}.encode());
        });
    }

private:
    friend SocketThread;

    enum class Phase { Connecting, Connected, Closing, Over };

    /// A completion handler that keeps the link alive, ends it on an error and otherwise goes on with `step`.
    template <class... Results>
    std::function<void(error_code, Results...)> then(void (WebSocketLink::*step)(Results...)) {
        return [this, self = shared_from_this(), step](error_code error, Results... results) {
            if (error) finish(error.message());
            if (phase_ != Phase::Over) (this->*step)(results...);
        };
    }

    /// An address in figures is read at once. A lookup runs on a thread of the resolver's own, which lasts as long as
    /// the context does, and so outlives the platform.
    void resolve(const std::string& host) {
        const auto kFiguresOnly = tcp::resolver::numeric_host | tcp::resolver::numeric_service;
        error_code notFigures;
        const tcp::resolver::results_type endpoints = resolver_.resolve(host, url_.port, kFiguresOnly, notFigures);
        if (!notFigures) return connect(endpoints);
        resolver_.async_resolve(host, url_.port, then(&WebSocketLink::connect));
    }

    void connect(const tcp::resolver::results_type& endpoints) {
        asio::async_connect(socket_.next_layer(), endpoints, then(&WebSocketLink::upgrade));
    }

    void upgrade(const tcp::endpoint&) {
        error_code ignored;
        socket_.next_layer().set_option(tcp::no_delay(true), ignored);
        socket_.read_message_max(kMaxFrameBytes);
        socket_.async_handshake(url_.host + ":" + url_.port, SocketIoPacket::kTarget, then(&WebSocketLink::read));
    }

    void read() { socket_.async_read(incoming_, then(&WebSocketLink::onFrame)); }

    void onFrame(std::size_t) {
        const auto packet = SocketIoPacket::decode(boost::beast::buffers_to_string(incoming_.data()));
        incoming_.clear();
        if (packet && socket_.got_text() && phase_ != Phase::Closing) handle(*packet);
        if (phase_ != Phase::Over) read();
    }

    void handle(const SocketIoPacket& packet) {
        // We ask for the default namespace alone, so news of any other is not ours.
        if (!packet.isOnDefaultNamespace()) return;
        switch (packet.type) {
            case Type::Open:
                silenceLimit_ = std::chrono::milliseconds(packet.pingInterval + packet.pingTimeout);
                write(SocketIoPacket{.type = Type::Connect}.encode());
                break;
            case Type::Connect: begin(packet); break;
            case Type::Ping: write(SocketIoPacket{.type = Type::Pong}.encode()); break;
            case Type::Event: listener_(packet); break;
            case Type::ConnectError: return finish(packet.text);
            case Type::Close:
            case Type::Disconnect: return finish("closed by the server");
            case Type::Pong:
            case Type::Ignored: break;
        }
        if (phase_ == Phase::Connected) expireAfter(silenceLimit_);
    }

    void begin(const SocketIoPacket& accepted) {
        if (phase_ != Phase::Connecting) return;
        phase_ = Phase::Connected;
        for (const std::string& frame : std::exchange(early_, {})) write(frame);
        listener_(accepted);
    }

    void write(const std::string& frame) {
        outgoing_.push_back(frame);
        if (outgoing_.size() == 1) writeFirst();
    }

    void writeFirst() { socket_.async_write(asio::buffer(outgoing_.front()), then(&WebSocketLink::onWritten)); }

    void onWritten(std::size_t) {
        outgoing_.pop_front();
        if (!outgoing_.empty()) return writeFirst();
        // Dropping the socket with unread data would reset it, and the server could lose our last words. So only the
        // sending half closes here; the read ends when the server has closed its side.
        error_code ignored;
        if (phase_ == Phase::Closing) socket_.next_layer().shutdown(tcp::socket::shutdown_send, ignored);
    }

    void expireAfter(std::chrono::milliseconds limit) {
        deadline_.expires_after(limit);
        deadline_.async_wait([this, self = shared_from_this()](error_code cancelled) {
            if (!cancelled && deadline_.expiry() <= std::chrono::steady_clock::now()) finish("timed out");
        });
    }

    void finish(const std::string& reason) {
        const Phase was = std::exchange(phase_, Phase::Over);
        if (was == Phase::Over) return;
        error_code ignored;
        resolver_.cancel();
        deadline_.cancel();
        socket_.next_layer().close(ignored);
        std::exchange(listener_,
                      {})({.type = was == Phase::Connecting ? Type::ConnectError : Type::Disconnect, .text = reason});
        closing_.reset();
    }

    asio::io_context& context_ = socketThread().context;
    tcp::resolver resolver_{context_};
    boost::beast::websocket::stream<tcp::socket, false> socket_{context_};
    asio::steady_timer deadline_{context_};
    boost::beast::flat_buffer incoming_;
    std::deque<std::string> outgoing_;
    std::deque<std::string> early_;
    /// A server that has sent nothing, not even a ping, for this long is gone.
    std::chrono::milliseconds silenceLimit_ = kConnectTimeout;
    Phase phase_ = Phase::Connecting;
    Url url_;
    Listener listener_;
    std::optional<PendingWork> closing_;
};

void SocketThread::startOnce() {
    if (isRunning()) return;
    context.restart();
    thread = std::jthread([this](const std::stop_token& stop) {
        nameThisThread("socket-links");
        const auto idle = asio::make_work_guard(context);
        const std::stop_callback onStop(stop, [this] { context.stop(); });
        context.run();
    });
    MainThread::atShutdown([this] { shutDown(); });
}

void SocketThread::shutDown() {
    thread = {};  // Joined: from here on this thread alone touches the links.
    for (const auto& weak : std::exchange(links, {})) {
        if (const auto link = weak.lock()) link->finish("the platform shut down");
    }
    // What the links left in the queue, their cancelled waits among it, holds them and the marks of their pending
    // work. Run now, it lets go of them; left there, it would count as work of the platform's next start.
    context.restart();
    context.poll();
}

}  // namespace

std::shared_ptr<SocketIoLink> SocketIoLink::open(const std::string& url, Listener listener) {
    SocketThread& sockets = socketThread();
    sockets.startOnce();
    auto link = std::make_shared<WebSocketLink>(std::move(listener));
    std::erase_if(sockets.links, [](const auto& weak) { return weak.expired(); });
    sockets.links.push_back(link);
    link->start(url);
    return link;
}

}  // namespace engine
