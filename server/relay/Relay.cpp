#include "server/relay/Relay.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <set>
#include <utility>

#include "common/Envelope.h"
#include "server/Json.h"

namespace server {
namespace {

namespace channel = common::channel;

constexpr int kMaxDepth = 16;

// What a guest seat may send at once, in the allowances of a second, counting every byte of its messages, whether
// they pass or not. A battle in real time sends under 2 KB a second, and a player tapping emotes adds 0.7 KB; three
// seats flooding at the production rate put at most 48 KiB a second into another's queue, so only a reader slower than
// about 0.4 Mbit/s can be pushed off by them. The tests' stepped clock plays a battle many times faster and is given
// a looser rate (--relay-rate).
constexpr double kBurstSeconds = 4;

// A guest asks to join once, when its seat is accepted; the host answers each request with the member list to all.
constexpr int kJoinRequest = 2;
constexpr auto kJoinInterval = std::chrono::seconds(1);

/// What the server reads of a message.
struct Message {
    std::string pass;
    std::string sender;
    std::int64_t code = 0;
    std::string token;
    std::string key;
};

std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

/// Messages are passed on as they came, so this refuses whatever a client might read differently or not at all: a
/// repeated key could show us one sender and the players another, and 9.5 would be code 9 to them.
std::optional<Message> readMessage(const common::Settings& settings, const std::string& envelope) {
    std::set<std::string> keys;
    bool plain = true;
    const auto watch = [&](int depth, Json::parse_event_t event, const Json& value) {
        const bool isOwnKey = depth == 1 && event == Json::parse_event_t::key;
        if (depth > kMaxDepth || (isOwnKey && !keys.insert(value.get<std::string>()).second)) plain = false;
        return plain;
    };
    const Json payload = Json::parse(common::openEnvelope(settings, envelope).value_or(""), watch, false);
    if (!plain || !payload.is_object()) return std::nullopt;
    const Json code = payload.value("s", Json(0));
    if (!code.is_number_integer()) return std::nullopt;
    return Message{textOf(payload, "r"), textOf(payload, "ox"), code.get<std::int64_t>(), textOf(payload, "t"),
                   textOf(payload, "k")};
}

bool mayPass(const std::string& event, const Message& message) {
    if (event == channel::kEvent)
        return message.code != common::kAuthAccepted && message.code != common::kPlayerDropped;
    return event == channel::kAction || event == channel::kEmote;
}

}  // namespace

// Every byte counts, whatever the frame holds and whether it is passed on or not.
void Relay::onFrame(Socket& socket, std::size_t bytes) {
    const auto found = seats_.find(&socket);
    if (found == seats_.end() || found->second.host || found->second.spend(bytes, bytesPerSecond_)) return;
    spdlog::info("a socket was dropped: it sent more than any battle does");
    socket.close();
}

void Relay::onEvent(Socket& socket, const std::string& event, const std::string& text) {
    const auto found = seats_.find(&socket);
    if (found == seats_.end()) {
        if (event == channel::kAuth) admit(socket, text);
        return;
    }
    Seat& seat = found->second;
    if (text.size() > common::kLongestEnvelope) return;
    const std::optional<Message> message = readMessage(world_.settings, text);
    if (!message || message->pass != seat.pass || message->sender != seat.player) return;
    if (event == channel::kEnd) seat.ended = true;
    if (!seat.host && event == channel::kEvent && message->code == kJoinRequest) {
        // The excess is dropped, not the seat: a guest that asks again later is still heard.
        const Clock::time_point now = Clock::now();
        if (now < seat.nextJoin) return;
        seat.nextJoin = now + kJoinInterval;
    }
    if (mayPass(event, *message)) broadcast(seat.room, event, text);
}

void Relay::admit(Socket& socket, const std::string& text) {
    // A client waits for our answer without limit, so a refusal must close the connection.
    const auto refuse = [&socket](const char* reason) {
        spdlog::info("a socket was refused: {}", reason);
        socket.close();
    };
    const std::optional<Message> auth = readMessage(world_.settings, text);
    if (!auth || !lookup_.redeem(auth->token, auth->key)) return refuse("wrong token or key");
    if (!world_.rooms.redeemPass(auth->pass, auth->sender)) return refuse("not that player's pass");
    const std::string room = Rooms::idOf(auth->pass);
    if (!rooms_[room].emplace(auth->sender, &socket).second) return refuse("the player is connected already");
    const std::optional<Room> stored = world_.rooms.find(room);
    seats_[&socket] = {.room = room,
                       .player = auth->sender,
                       .pass = auth->pass,
                       .host = stored && stored->host == auth->sender,
                       .allowance = kBurstSeconds * bytesPerSecond_};
    socket.keep();
    socket.emit(channel::kEvent, common::sealEnvelope(world_.settings, Json{{"s", common::kAuthAccepted}}.dump()));
}

void Relay::onClose(Socket& socket) {
    const auto entry = seats_.extract(&socket);
    if (!entry) return;
    const Seat& seat = entry.mapped();
    rooms_[seat.room].erase(seat.player);
    if (!seat.ended) {
        const Json notice = {{"s", common::kPlayerDropped}, {"ox", seat.player}};
        broadcast(seat.room, channel::kEvent, common::sealEnvelope(world_.settings, notice.dump()));
    }
    if (rooms_[seat.room].empty()) rooms_.erase(seat.room);
    world_.rooms.releaseSeat(seat.room, seat.player);
}

bool Relay::Seat::spend(std::size_t bytes, double bytesPerSecond) {
    const Clock::time_point now = Clock::now();
    const double earned = std::chrono::duration<double>(now - std::exchange(earnedUntil, now)).count() * bytesPerSecond;
    allowance = std::min(allowance + earned, kBurstSeconds * bytesPerSecond) - static_cast<double>(bytes);
    return allowance >= 0;
}

void Relay::broadcast(const std::string& room, const std::string& event, const std::string& text) const {
    for (const auto& [player, socket] : rooms_.at(room)) socket->emit(event, text);
}

}  // namespace server
