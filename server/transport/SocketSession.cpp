#include "server/transport/SocketSession.h"

#include <spdlog/spdlog.h>

#include <array>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>

#include "common/SocketIoPacket.h"
#include "server/Secrets.h"
#include "server/transport/Http.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using Error = boost::system::error_code;
using Packet = common::SocketIoPacket;

constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;
/// As on the HTTP ports.
constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
/// How long, and for how much, a refused request is still read after its answer, so that a client that sends all
/// before it reads is not reset before it has read the answer.
constexpr std::chrono::seconds kLingering(10);
constexpr std::size_t kMostBytesLingeredOver = 64 * 1024 * 1024;
constexpr int kSessionIdLength = 20;
constexpr const char* kUnknownNamespace = "Invalid namespace";

/// It lives as long as a read, a write or its timer is out. One read always is, and its failure ends the session.
class SocketSession final : public Socket,
                            public Connections::Member,
                            public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(Tcp::socket connection, Connections& connections, SocketHandler& handler, Heartbeat heartbeat)
        : Member(connections),
          stream_(std::move(connection)),
          timer_(stream_.get_executor()),
          seatTimer_(stream_.get_executor()),
          handler_(handler),
          heartbeat_(heartbeat) {}

    void start() {
        Error ignored;
        stream_.next_layer().set_option(Tcp::no_delay(true), ignored);
        stream_.read_message_max(Packet::kMaxFrameBytes);
        // Until it takes a seat, the connection is one of those that may be closed to make room for others.
        becomeIdle();
        after(kHeadPatience, &SocketSession::close);
        head_.header_limit(kMaxHeaderBytes);
        beast::http::async_read(stream_.next_layer(), headBuffer_, head_,
                                [self = shared_from_this()](Error error, std::size_t) { self->onHead(error); });
    }

    void emit(const std::string& event, const std::string& text) override { send(Packet::event(event, text)); }

    bool keep() override {
        if (!becomeKept()) return false;
        seatTimer_.cancel();
        return true;
    }

    void close() override {
        closed_ = true;
        timer_.cancel();
        seatTimer_.cancel();
        Error ignored;
        stream_.next_layer().close(ignored);
    }

private:
    void shed() override { close(); }

    /// What follows a refusal does not count.
    bool hasBegun() const override {
        Error ignored;
        return !refusing_ &&
               (head_.got_some() || headBuffer_.size() > 0 || stream_.next_layer().available(ignored) > 0);
    }

    /// Replaces whatever the timer was set to do.
    void after(std::chrono::milliseconds delay, void (SocketSession::*then)()) {
        if (closed_) return;
        timer_.expires_after(delay);
        timer_.async_wait([self = shared_from_this(), then, due = timer_.expiry()](Error error) {
            if (!error && self->timer_.expiry() == due) ((*self).*then)();
        });
    }

    /// A request that is not a WebSocket upgrade is answered with a status, as on the HTTP ports.
    void onHead(Error error) {
        if (closed_) return;
        if (error == beast::http::error::header_limit) return refuse(http::kHeadersTooLarge);
        // What broke the rules of HTTP, as against what stopped short or never came.
        const Error sample = beast::http::error::bad_method;
        const bool isMalformed = error.category() == sample.category() && error != beast::http::error::end_of_stream &&
                                 error != beast::http::error::partial_message;
        if (error && !isMalformed) return close();
        if (error || !beast::websocket::is_upgrade(head_.get())) return refuse(http::kBadRequest);
        after(heartbeat_.timeout, &SocketSession::close);
        stream_.async_accept(head_.get(),
                             [self = shared_from_this()](Error failed) { failed ? self->close() : self->open(); });
    }

    void refuse(int status) {
        refusal_.result(status);
        refusal_.set(beast::http::field::server, "varnoth-server");
        refusal_.keep_alive(false);
        refusal_.prepare_payload();
        refusing_ = true;
        beast::http::async_write(stream_.next_layer(), refusal_, [self = shared_from_this()](Error error, std::size_t) {
            if (error) return self->close();
            Error ignored;
            self->stream_.next_layer().shutdown(Tcp::socket::shutdown_send, ignored);
            self->after(kLingering, &SocketSession::close);
            self->becomeIdle();
            self->drain();
        });
    }

    /// Ends when the client closes, and at the latest when the limits of lingering are reached.
    void drain() {
        if (closed_) return;
        if (drained_ >= kMostBytesLingeredOver) return close();
        stream_.next_layer().async_read_some(asio::buffer(sink_),
                                             [self = shared_from_this()](Error error, std::size_t bytes) {
                                                 self->drained_ += bytes;
                                                 error ? self->close() : self->drain();
                                             });
    }

    void open() {
        seatTimer_.expires_after(kSeatPatience);
        seatTimer_.async_wait([self = shared_from_this()](Error error) {
            if (!error && !self->closed_) self->close();
        });
        send({.type = Packet::Type::Open,
              .text = randomHex(kSessionIdLength),
              .pingInterval = static_cast<int>(heartbeat_.interval.count()),
              .pingTimeout = static_cast<int>(heartbeat_.timeout.count())});
        after(heartbeat_.interval, &SocketSession::ping);
        read();
    }

    void ping() {
        send({.type = Packet::Type::Ping});
        after(heartbeat_.timeout, &SocketSession::close);
    }

    void read() {
        stream_.async_read(buffer_, [self = shared_from_this()](Error error, std::size_t) { self->onRead(error); });
    }

    void onRead(Error error) {
        if (error) close();
        if (!closed_) {
            guarded([this] {
                handler_.onFrame(*this, buffer_.size());
                if (!closed_) receive(beast::buffers_to_string(buffer_.data()));
            });
        }
        buffer_.clear();
        if (closed_) return guarded([this] { handler_.onClose(*this); });
        read();
    }

    void receive(const std::string& frame) {
        const Packet packet = Packet::decode(frame).value_or(Packet());
        switch (packet.type) {
            case Packet::Type::Pong: return after(heartbeat_.interval, &SocketSession::ping);
            case Packet::Type::Connect: return answer(packet);
            case Packet::Type::Event: return handler_.onEvent(*this, packet.name, packet.text);
            case Packet::Type::Disconnect:
            case Packet::Type::Close: return close();
            default: return;
        }
    }

    // Our one namespace is the default. A client that asks for another must hear so, or it would wait for ever.
    void answer(const Packet& connect) {
        if (!connect.isOnDefaultNamespace())
            return send({.type = Packet::Type::ConnectError, .text = kUnknownNamespace, .nsp = connect.nsp});
        send({.type = Packet::Type::Connect, .text = randomHex(kSessionIdLength)});
    }

    template <typename Work>
    void guarded(const Work& work) {
        try {
            work();
        } catch (const std::exception& error) {
            spdlog::error("a socket failed: {}", error.what());
            close();
        }
    }

    void send(const Packet& packet) {
        if (closed_) return;
        queuedBytes_ += queue_.emplace_back(packet.encode()).size();
        if (queuedBytes_ > kMaxQueuedBytes) return close();
        if (queue_.size() == 1) write();
    }

    // A failed write leaves the queue stuck and the closing to the read, so that the peer's last words are still heard.
    void write() {
        stream_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](Error error, std::size_t) {
            if (error) return;
            self->queuedBytes_ -= self->queue_.front().size();
            self->queue_.pop_front();
            if (!self->queue_.empty()) self->write();
        });
    }

    beast::websocket::stream<Tcp::socket, false> stream_;
    asio::steady_timer timer_;
    asio::steady_timer seatTimer_;  ///< Until the handler keeps the connection.
    SocketHandler& handler_;
    const Heartbeat heartbeat_;
    beast::flat_buffer headBuffer_;
    beast::http::request_parser<beast::http::empty_body> head_;
    beast::http::response<beast::http::empty_body> refusal_;
    std::array<char, 16 * 1024> sink_{};
    std::size_t drained_ = 0;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    bool closed_ = false;
    bool refusing_ = false;  ///< Answered with a status, and read on only until the client has it.
};

}  // namespace

void startSocketSession(Tcp::socket connection, Connections& connections, SocketHandler& handler, Heartbeat heartbeat) {
    std::make_shared<SocketSession>(std::move(connection), connections, handler, heartbeat)->start();
}

}  // namespace server
