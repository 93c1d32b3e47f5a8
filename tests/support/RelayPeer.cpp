/*
 * Speaks the battle server's protocol over a loopback WebSocket, in Socket.IO packets whose events
 * carry sealed envelopes. Outgoing data runs from send through sendText to sendFrame and gains the
 * signature, the seal and the packet frame on the way, so a test can enter at the level where it
 * wants to deviate. Incoming data comes through receivePacket, on which receive and sync are
 * built. Writes block, while a read runs the io_context for a limited time, so that silence turns
 * into an exception.
 */
#include "tests/support/RelayPeer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "common/Envelope.h"
#include "common/Wire.h"

namespace {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using Error = boost::system::error_code;
using Packet = common::SocketIoPacket;

// Holds for one packet at a time: receive and sync begin a new minute after each ping that they
// answer.
constexpr std::chrono::minutes kPatience(1);

Tcp::endpoint loopback(int port) {
    return {asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)};
}

}  // namespace

// The order of the members counts: the stream is built on the context, so it has to be made after
// it and destroyed before it.
struct RelayPeer::Link {
    asio::io_context context;
    boost::beast::websocket::stream<Tcp::socket, false> stream{context};
};

RelayPeer::RelayPeer(common::Settings settings, std::string room, std::string player, Buffer buffer)
    : settings_(std::move(settings)),
      room_(std::move(room)),
      player_(std::move(player)),
      link_(std::make_unique<Link>()) {
    constexpr int kSmallBuffer = 4096;
    Tcp::socket& socket = link_->stream.next_layer();
    socket.open(Tcp::v4());
    // Has to come between open and connect, because TCP agrees on the window scale while
    // connecting.
    if (buffer == Buffer::Small) socket.set_option(asio::socket_base::receive_buffer_size(kSmallBuffer));
    socket.connect(loopback(settings_.battlePort));
    socket.set_option(Tcp::no_delay(true));
    link_->stream.handshake("127.0.0.1", Packet::kTarget);
    sync();
}

// Defined here, where Link is complete, since the unique_ptr cannot delete an incomplete type.
RelayPeer::~RelayPeer() = default;

RelayPeer::Json RelayPeer::lookUp() const {
    Tcp::socket socket(link_->context);
    socket.connect(loopback(settings_.lookupPort));
    asio::write(socket, asio::buffer(std::string("POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n")));
    std::string response;
    Error end;
    // Reads until the server closes the connection; that end is reported as an error, which would
    // be thrown if no error variable were given. The envelope then starts at the first brace, past
    // the status line and the headers.
    asio::read(socket, asio::dynamic_buffer(response), end);
    const Json answer = Json::parse(common::openEnvelope(settings_, response.substr(response.find('{'))).value());
    const std::string token = answer.at("t");
    return {{"k", common::socketAuthKey(settings_, answer.at("p").get<std::string>(), token)}, {"t", token}};
}

bool RelayPeer::authenticate(Json credentials) {
    send(common::channel::kAuth, std::move(credentials));
    const std::optional<Message> answer = receive();
    // Any answer but this exact one throws, so that false can only mean a connection that has
    // ended.
    if (answer && answer != Message{"evt", {{"s", 1}}}) throw std::runtime_error("not an acceptance");
    return answer.has_value();
}

RelayPeer::Json RelayPeer::sign(Json payload) const {
    payload.emplace("r", room_);
    payload.emplace("ox", player_);
    return payload;
}

// Found by halves: sealing is slow under the sanitizers, and a peer that spends half a minute on it answers no ping.
std::size_t RelayPeer::longestPadding(Json payload) const {
    const auto fits = [&](std::size_t padding) {
        payload["m"] = std::string(padding, 'x');
        return common::sealEnvelope(settings_, sign(payload).dump()).size() <= common::kLongestEnvelope;
    };
    std::size_t fitting = 0;
    std::size_t tooLong = common::kLongestEnvelope;
    // The search keeps to one rule: fitting is a length that fits and tooLong one that does not,
    // and neither starting value is tested. With 8 and 12 the middle is 10; if that fits, 10 and
    // 12 remain and 11 decides.
    while (tooLong - fitting > 1) {
        const std::size_t middle = (fitting + tooLong) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    return fitting;
}

void RelayPeer::send(const std::string& channel, Json payload) {
    sendText(channel, sign(std::move(payload)).dump());
}

void RelayPeer::sendText(const std::string& channel, const std::string& text) {
    sendFrame(Packet::event(channel, common::sealEnvelope(settings_, text)).encode());
}

void RelayPeer::sendFrame(const std::string& frame) {
    Error dropped;
    // A failed write does not throw. That the connection has ended shows when receivePacket gives
    // nothing.
    link_->stream.write(asio::buffer(frame), dropped);
}

// The server answers a Connect whenever it comes.
void RelayPeer::sync() {
    sendFrame(Packet{.type = Packet::Type::Connect}.encode());
    while (const auto packet = receivePacket()) {
        if (packet->type == Packet::Type::Connect) return;
        if (packet->type == Packet::Type::Ping) sendFrame(Packet{.type = Packet::Type::Pong}.encode());
    }
}

std::optional<RelayPeer::Message> RelayPeer::receive() {
    while (const auto packet = receivePacket()) {
        if (packet->type == Packet::Type::Ping) sendFrame(Packet{.type = Packet::Type::Pong}.encode());
        if (packet->type != Packet::Type::Event) continue;
        return Message{packet->name, Json::parse(common::openEnvelope(settings_, packet->text).value())};
    }
    return std::nullopt;
}

std::optional<Packet> RelayPeer::receivePacket() {
    boost::beast::flat_buffer buffer;
    std::optional<Error> outcome;
    link_->stream.async_read(buffer, [&](Error error, std::size_t) { outcome = error; });
    // A context that has run out of work counts as stopped, and without the restart the next
    // run_for would return at once. Afterwards an empty outcome means that the time ran out, an
    // error that the connection ended.
    link_->context.restart();
    link_->context.run_for(kPatience);
    if (!outcome) throw std::runtime_error("the battle server stays silent");
    if (*outcome) return std::nullopt;
    return Packet::decode(boost::beast::buffers_to_string(buffer.data()));
}
