#include "server/transport/Transport.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>
#include <filesystem>
#include <iterator>
#include <limits>

#include "server/transport/Connections.h"
#include "server/transport/SocketSession.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using Local = asio::local::stream_protocol;
using Error = boost::system::error_code;

constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
/// How long, and for how much, a refused request is still read after its answer. A client that sends all before it
/// reads would otherwise be reset, and the reset can throw away the answer unread.
constexpr std::chrono::seconds kLingering(10);
constexpr std::size_t kMostBytesLingeredOver = 64 * 1024 * 1024;
constexpr std::size_t kMaxLineBytes = 1024 * 1024;
constexpr std::chrono::seconds kPatience(60);
constexpr std::chrono::milliseconds kAcceptRetry(100);
constexpr int kMostAcceptedAtOnce = 64;
/// Kept from the connections for the server's own work: SQLite's log and temporary files, the log, a download being
/// read, the control socket, and accepting.
constexpr std::size_t kFilesInReserve = 64;

/// A request that broke the rules of HTTP, as against one that stopped short or never came.
bool isMalformed(const Error& error) {
    const Error sample = beast::http::error::bad_method;
    return error.category() == sample.category() && error != beast::http::error::end_of_stream &&
           error != beast::http::error::partial_message;
}

/// One request and its response. The connection is not kept: a client that loses a kept one sends its request
/// again by itself, and a draw would then be paid twice.
class HttpExchange final : public Connections::Member, public std::enable_shared_from_this<HttpExchange> {
public:
    HttpExchange(Tcp::socket socket, Tcp::endpoint peer, Connections& connections, HttpHandler handler)
        : Member(connections), stream_(std::move(socket)), peer_(std::move(peer)), handler_(std::move(handler)) {}

    void start() {
        parser_.header_limit(kMaxHeaderBytes);
        parser_.body_limit(kMaxBodyBytes);
        // Until the whole request is in, the connection is one of those that may be closed to make room for others:
        // nothing is lost with a request that has not been handled.
        becomeIdle();
        stream_.expires_after(kHeadPatience);
        // A stated length is checked as soon as the head is in, so a body that is too large is refused before it comes.
        beast::http::async_read_header(stream_, buffer_, parser_,
                                       [self = shared_from_this()](Error error, std::size_t) { self->onHead(error); });
    }

private:
    void shed() override { stream_.close(); }

    /// What is left of a refused request does not count.
    bool hasBegun() const override {
        Error ignored;
        return !unread_ && (parser_.got_some() || buffer_.size() > 0 || stream_.socket().available(ignored) > 0);
    }

    void onHead(Error error) {
        if (error || parser_.is_done()) return onRead(error);
        // The body has as long as the head had; it is at most 64 KiB.
        stream_.expires_after(kHeadPatience);
        beast::http::async_read(stream_, buffer_, parser_,
                                [self = shared_from_this()](Error failed, std::size_t) { self->onRead(failed); });
    }

    void onRead(Error error) {
        if (!error) return handle();
        if (error == beast::http::error::header_limit) return refuse(http::kHeadersTooLarge);
        if (error == beast::http::error::body_limit) return refuse(http::kTooLarge);
        if (isMalformed(error)) refuse(http::kBadRequest);
    }

    void handle() {
        becomeBusy();
        auto& message = parser_.get();
        const std::string target(message.target());
        const auto mark = target.find('?');
        const HttpRequest request{message.method() == beast::http::verb::post, target.substr(0, mark),
                                  mark == std::string::npos ? "" : target.substr(mark + 1), std::move(message.body()),
                                  peer_.address().to_string()};
        try {
            handler_(request, [self = shared_from_this()](std::optional<HttpResponse> response) {
                self->respond(std::move(response));
            });
        } catch (const std::exception& error) {
            spdlog::error("a request failed: {}", error.what());
            respond(HttpResponse{http::kInternalError});
        }
    }

    /// Answers a request that has not been read to its end, then reads on until the client has had the answer.
    void refuse(int status) {
        unread_ = true;
        respond(HttpResponse{status});
    }

    void linger() {
        Error ignored;
        stream_.socket().shutdown(Tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingering);
        becomeIdle();
        drain();
    }

    /// Ends when the client closes, and at the latest when the limits of lingering are reached.
    void drain() {
        if (drained_ >= kMostBytesLingeredOver) return;
        if (!sink_) sink_ = std::make_unique<Sink>();
        stream_.async_read_some(asio::buffer(*sink_), [self = shared_from_this()](Error error, std::size_t bytes) {
            self->drained_ += bytes;
            if (!error) self->drain();
        });
    }

    void respond(std::optional<HttpResponse> response) {
        if (!response) return stream_.close();
        const auto status = static_cast<beast::http::status>(response->status);
        // ./play looks for the server's name, to tell a running server from another program on its port.
        head_ = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nServer: varnoth-server\r\nConnection: close\r\n",
                            response->status, std::string_view(beast::http::obsolete_reason(status)),
                            response->contentType);
        // A response that may have no body says no length.
        const bool bodiless = beast::http::to_status_class(status) == beast::http::status_class::informational ||
                              status == beast::http::status::no_content || status == beast::http::status::not_modified;
        if (bodiless) response->body.clear();
        if (!bodiless) fmt::format_to(std::back_inserter(head_), "Content-Length: {}\r\n", response->body.size());
        head_ += "\r\n";
        body_ = std::move(response->body);
        stream_.expires_after(kPatience);
        const std::array<asio::const_buffer, 2> whole{asio::buffer(head_), asio::buffer(body_)};
        asio::async_write(stream_, whole, [self = shared_from_this()](Error error, std::size_t) {
            if (!error && self->unread_) self->linger();
        });
    }

    beast::tcp_stream stream_;
    Tcp::endpoint peer_;
    HttpHandler handler_;
    beast::flat_buffer buffer_;
    beast::http::request_parser<beast::http::string_body> parser_;
    std::string head_;
    std::string body_;
    bool unread_ = false;  ///< Some of the request may still be on its way.
    /// Only a refused request is read on, so only it has room for what follows.
    using Sink = std::array<char, 16 * 1024>;
    std::unique_ptr<Sink> sink_;
    std::size_t drained_ = 0;
};

/// Answers a connection that there is no room for, whatever it asks, then reads on as for any refusal.
class TurnedAway final : public Connections::Member, public std::enable_shared_from_this<TurnedAway> {
public:
    TurnedAway(Tcp::socket socket, Connections& connections)
        : Member(connections, Connections::Admission::TurnedAway),
          socket_(std::move(socket)),
          timer_(socket_.get_executor()) {}

    void start() {
        static const std::string kAnswer = [] {
            const std::string body = "The server is busy; try again shortly.\n";
            return fmt::format(
                "HTTP/1.1 503 Service Unavailable\r\nServer: varnoth-server\r\nContent-Type: text/plain\r\n"
                "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                body.size(), body);
        }();
        timer_.expires_after(kLingering);
        timer_.async_wait([self = shared_from_this()](Error error) {
            if (!error) self->shed();
        });
        asio::async_write(socket_, asio::buffer(kAnswer), [self = shared_from_this()](Error error, std::size_t) {
            if (error) return self->shed();
            Error ignored;
            self->socket_.shutdown(Tcp::socket::shutdown_send, ignored);
            self->drain();
        });
    }

private:
    void shed() override {
        timer_.cancel();
        Error ignored;
        socket_.close(ignored);
    }

    void drain() {
        if (drained_ >= kMostBytesLingeredOver) return shed();
        socket_.async_read_some(asio::buffer(sink_), [self = shared_from_this()](Error error, std::size_t bytes) {
            self->drained_ += bytes;
            error ? self->shed() : self->drain();
        });
    }

    Tcp::socket socket_;
    asio::steady_timer timer_;
    std::array<char, 4 * 1024> sink_{};
    std::size_t drained_ = 0;
};

/// One line in, one line out, within the time that a request's head has.
class LineExchange final : public Connections::Member, public std::enable_shared_from_this<LineExchange> {
public:
    LineExchange(Local::socket socket, Connections& connections, Transport::LineHandler handler)
        : Member(connections),
          socket_(std::move(socket)),
          timer_(socket_.get_executor()),
          handler_(std::move(handler)) {}

    void start() {
        becomeIdle();
        timer_.expires_after(kHeadPatience);
        timer_.async_wait([self = shared_from_this()](Error error) {
            if (!error) self->shed();
        });
        asio::async_read_until(socket_, asio::dynamic_buffer(line_, kMaxLineBytes), '\n',
                               [self = shared_from_this()](Error error, std::size_t length) {
                                   if (!error) return self->answer(length);
                                   self->shed();
                               });
    }

private:
    void shed() override {
        timer_.cancel();
        Error ignored;
        socket_.close(ignored);
    }

    bool hasBegun() const override {
        Error ignored;
        return !line_.empty() || socket_.available(ignored) > 0;
    }

    void answer(std::size_t length) {
        becomeBusy();
        line_ = handler_(line_.substr(0, length - 1)) + '\n';
        asio::async_write(socket_, asio::buffer(line_),
                          [self = shared_from_this()](Error, std::size_t) { self->shed(); });
    }

    Local::socket socket_;
    asio::steady_timer timer_;
    Transport::LineHandler handler_;
    std::string line_;
};

/// Hands each connection to `serve`, with the address that it comes from, for as long as the loop runs. When the
/// process is out of descriptors, `turnAway` closes the next waiting connection, and says whether it did.
template <typename Acceptor, typename Serve, typename TurnAway>
void acceptForEver(std::shared_ptr<Acceptor> acceptor, Serve serve, TurnAway turnAway) {
    if (!acceptor->non_blocking()) acceptor->non_blocking(true);
    // Given by accepting, so that nothing need ask for it afterwards.
    auto peer = std::make_shared<typename Acceptor::endpoint_type>();
    acceptor->async_accept(
        *peer, [acceptor, peer, serve, turnAway](Error error, typename Acceptor::protocol_type::socket socket) {
            if (!error) {
                // All who are waiting come in at once, so that their requests can share a commit.
                for (int taken = 1; !error; ++taken) {
                    serve(std::move(socket), *peer);
                    if (taken == kMostAcceptedAtOnce) break;
                    socket = acceptor->accept(*peer, error);
                }
                return acceptForEver(acceptor, serve, turnAway);
            }
            const bool outOfFiles =
                error == asio::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system;
            if (outOfFiles && turnAway(acceptor->native_handle())) return acceptForEver(acceptor, serve, turnAway);
            // Trying again at once would find the same, and keep the thread from all else.
            auto pause = std::make_shared<asio::steady_timer>(acceptor->get_executor(), kAcceptRetry);
            pause->async_wait([pause, acceptor, serve, turnAway](Error) { acceptForEver(acceptor, serve, turnAway); });
        });
}

/// The descriptors that the process has open.
std::size_t openDescriptors() {
    std::error_code failed;
    std::filesystem::directory_iterator entries("/proc/self/fd", failed);
    if (failed) return 0;
    // Less the iterator's own.
    return std::max<std::ptrdiff_t>(std::distance(entries, std::filesystem::directory_iterator()) - 1, 0);
}

/// How many connections may be open at once: as many as the file limit allows, less the files open now and a reserve.
std::size_t roomForConnections() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<std::size_t>::max();
    }
    const std::size_t taken = openDescriptors() + kFilesInReserve;
    return files.rlim_cur > taken + 1 ? files.rlim_cur - taken : 1;
}

}  // namespace

struct Transport::Loop {
    /// Serves a TCP port, and returns its number.
    int listen(const std::string& address, int port, std::function<void(Tcp::socket, const Tcp::endpoint&)> serve) {
        try {
            const Tcp::endpoint endpoint(asio::ip::make_address(address), static_cast<unsigned short>(port));
            const auto acceptor = std::make_shared<Tcp::acceptor>(context, endpoint);
            acceptForEver(
                acceptor,
                [this, serve = std::move(serve)](Tcp::socket socket, const Tcp::endpoint& peer) {
                    connections.accepted();
                    switch (connections.admit()) {
                        case Connections::Admission::Admitted: return serve(std::move(socket), peer);
                        case Connections::Admission::TurnedAway:
                            return std::make_shared<TurnedAway>(std::move(socket), connections)->start();
                        case Connections::Admission::Closed: return;  // Here, with the socket.
                    }
                },
                [this](int listening) { return turnAwayWithSpare(listening); });
            return acceptor->local_endpoint().port();
        } catch (const boost::system::system_error& error) {
            throw std::runtime_error(
                fmt::format("cannot listen on {}, port {}: {}", address, port, error.code().message()));
        }
    }

    /// Closes the next waiting connection with the descriptor kept spare for it, which is taken again at once: a
    /// descriptor freed in any other way would go to the next connection, and the files that the server's own work
    /// needs would stay taken. The waiting one hears that it is not served, and accepting does not spin on it.
    bool turnAwayWithSpare(int listening) {
        connections.outOfDescriptors();
        if (spare < 0) {
            spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            return false;
        }
        ::close(spare);
        const int taken = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (taken >= 0) ::close(taken);
        spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        return taken >= 0;
    }

    Loop() = default;
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    ~Loop() {
        if (spare >= 0) ::close(spare);
    }

    int spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Before the context, whose end destroys the connections that are still out.
    Connections connections;
    asio::io_context context{1};
    asio::signal_set signals{context, SIGTERM, SIGINT};
    asio::posix::stream_descriptor input{context};
};

Transport::Transport() : loop_(std::make_unique<Loop>()) {
    loop_->signals.async_wait([this](Error, int) { loop_->context.stop(); });
}

Transport::~Transport() = default;

int Transport::serveHttp(const std::string& address, int port, HttpHandler handler) {
    return loop_->listen(
        address, port, [this, handler = std::move(handler)](Tcp::socket socket, const Tcp::endpoint& peer) {
            std::make_shared<HttpExchange>(std::move(socket), peer, loop_->connections, handler)->start();
        });
}

int Transport::serveSockets(const std::string& address, int port, SocketHandler& handler, Heartbeat heartbeat) {
    return loop_->listen(address, port, [this, &handler, heartbeat](Tcp::socket socket, const Tcp::endpoint&) {
        startSocketSession(std::move(socket), loop_->connections, handler, heartbeat);
    });
}

void Transport::serveLines(const std::string& socketPath, LineHandler handler) {
    ::unlink(socketPath.c_str());
    acceptForEver(
        std::make_shared<Local::acceptor>(loop_->context, Local::endpoint(socketPath)),
        [this, handler = std::move(handler)](Local::socket socket, const Local::endpoint&) {
            // A local tool that finds no room is told so by the closing.
            if (loop_->connections.admit() != Connections::Admission::Admitted) return;
            std::make_shared<LineExchange>(std::move(socket), loop_->connections, handler)->start();
        },
        [this](int listening) { return loop_->turnAwayWithSpare(listening); });
}

void Transport::stopWhenInputEnds() {
    loop_->input.assign(::dup(STDIN_FILENO));
    loop_->input.async_wait(asio::posix::stream_descriptor::wait_read, [this](Error) { loop_->context.stop(); });
}

void Transport::post(std::function<void()> task) {
    asio::post(loop_->context, std::move(task));
}

void Transport::after(std::chrono::steady_clock::duration delay, std::function<void()> task) {
    const auto timer = std::make_shared<asio::steady_timer>(loop_->context, delay);
    timer->async_wait([timer, task = std::move(task)](Error error) {
        if (!error) task();
    });
}

void Transport::run() {
    // By now the database, the log and the ports are open.
    loop_->connections.limitTo(roomForConnections());
    loop_->context.run();
}

}  // namespace server
