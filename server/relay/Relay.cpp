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

// What a seat may send at once, in the allowances of a second, counting every byte of its messages, whether they pass
// or not. A battle in real time sends under 2 KB a second, and a player tapping emotes adds 0.7 KB. The host answers a
// join request, which its room passes on at most once a second, and the leaving of a member that it let in, with the
// member list, at most 1,685 bytes: about 6 KB a second in all, with a battle and emotes. Four seats' 64 KiB at once
// leave a reader's queue well short of its 1 MiB. The tests' stepped clock plays a battle many times faster and is
// given a looser rate (--relay-rate).
constexpr double kBurstSeconds = 4;

// A guest asks to join once, when its seat is accepted, and gives up after 5 s; the host answers each request with the
// member list to all. The three guests of a room that ask at once are all passed on within 2 s.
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

Relay::Relay(World& world, Lookup& lookup, Timer timer, double bytesPerSecond)
    : world_(world),
      lookup_(lookup),
      timer_(std::move(timer)),
      bytesPerSecond_(bytesPerSecond),
      // A faster rate is for a faster clock, which must not wait the longer for its joins.
      joinInterval_(std::chrono::duration_cast<Clock::duration>(kJoinInterval * (kBytesPerSecond / bytesPerSecond))) {
    world_.endSeatElsewhere = [this](const std::string& player, const std::string& room) {
        endSeatElsewhere(player, room);
    };
}

Relay::~Relay() {
    world_.endSeatElsewhere = nullptr;
}

// Every byte counts, whatever the frame holds and whether it is passed on or not.
void Relay::onFrame(Socket& socket, std::size_t bytes) {
    const auto found = seats_.find(&socket);
    if (found == seats_.end()) return;
    Seat& seat = found->second;
    if (seat.allowance.spend(bytes, bytesPerSecond_)) return;
    spdlog::info("a socket was dropped: it sent more than any battle does");
    // However it comes back, it would bring a fresh connection; the player is not let in again.
    world_.rooms.bar(seat.room, seat.player);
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
    if (!seat.host && event == channel::kEvent && message->code == kJoinRequest) return requestJoin(socket, seat, text);
    if (mayPass(event, *message)) broadcast(seat.room, event, text);
}

// A request that finds the gate shut waits for it, however many players ask; a seat's second one while its first waits
// is dropped, not the seat.
void Relay::requestJoin(Socket& socket, const Seat& seat, const std::string& text) {
    JoinGate& gate = joinGates_[seat.room];
    const Clock::time_point now = Clock::now();
    if (gate.held.empty() && now >= gate.opensAt) {
        gate.opensAt = now + joinInterval_;
        return broadcast(seat.room, channel::kEvent, text);
    }
    if (std::ranges::any_of(gate.held, [&](const auto& held) { return held.first == &socket; })) return;
    gate.held.emplace_back(&socket, text);
    if (gate.held.size() > 1) return;  // A timer is set already.
    gate.timer = ++timers_;
    timer_(gate.opensAt - now, [this, room = seat.room, timer = gate.timer] { openJoinGate(room, timer); });
}

void Relay::openJoinGate(const std::string& room, std::uint64_t timer) {
    const auto found = joinGates_.find(room);
    if (found == joinGates_.end() || found->second.timer != timer || found->second.held.empty()) return;
    JoinGate& gate = found->second;
    const Clock::time_point now = Clock::now();
    gate.opensAt = now + joinInterval_;
    broadcast(room, channel::kEvent, gate.held.front().second);
    gate.held.pop_front();
    if (gate.held.empty()) return;
    gate.timer = ++timers_;
    timer_(joinInterval_, [this, room, timer = gate.timer] { openJoinGate(room, timer); });
}

void Relay::admit(Socket& socket, const std::string& text) {
    // A client waits for our answer without limit, so a refusal must close the connection.
    const auto refuse = [&socket](const char* reason) {
        spdlog::info("a socket was refused: {}", reason);
        socket.close();
    };
    const std::optional<Message> auth = readMessage(world_.settings, text);
    if (!auth || !lookup_.redeem(auth->token, auth->key)) return refuse("wrong token or key");
    if (!socket.keep()) return refuse("seats hold their share of the server's connections");
    if (!world_.rooms.redeemPass(auth->pass, auth->sender)) return refuse("not that player's pass");
    const std::string room = Rooms::idOf(auth->pass);
    if (!rooms_[room].emplace(auth->sender, &socket).second)
        return refuse("the player is connected to the room already");
    endSeatElsewhere(auth->sender, room);
    players_[auth->sender] = &socket;
    const std::optional<Room> stored = world_.rooms.find(room);
    const bool host = stored && stored->host == auth->sender;
    seats_[&socket] = {.room = room,
                       .player = auth->sender,
                       .pass = auth->pass,
                       .host = host,
                       .allowance = allowanceFor({room, auth->sender})};
    socket.emit(channel::kEvent, common::sealEnvelope(world_.settings, Json{{"s", common::kAuthAccepted}}.dump()));
}

// Its room hears it leave once the connection has ended.
void Relay::endSeatElsewhere(const std::string& player, const std::string& room) {
    const auto found = players_.find(player);
    if (found == players_.end() || seats_.at(found->second).room == room) return;
    spdlog::info("a socket was closed: its player took a seat in another room");
    found->second->close();
}

Relay::Allowance Relay::allowanceFor(const Place& place) {
    forgetFullAllowances();
    if (auto left = leftBehind_.extract(place)) return left.mapped().allowance;
    return {.bytes = kBurstSeconds * bytesPerSecond_};
}

// Once it has earned back all that it may send at once, an allowance that was left behind is no different from a new
// one.
void Relay::forgetFullAllowances() {
    const Clock::time_point now = Clock::now();
    const auto refill = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kBurstSeconds));
    while (!leavings_.empty() && leavings_.front().first + refill <= now) {
        const auto& [leftAt, place] = leavings_.front();
        if (const auto left = leftBehind_.find(place); left != leftBehind_.end() && left->second.leftAt == leftAt)
            leftBehind_.erase(left);
        leavings_.pop_front();
    }
}

void Relay::onClose(Socket& socket) {
    const auto entry = seats_.extract(&socket);
    if (!entry) return;
    const Seat& seat = entry.mapped();
    rooms_[seat.room].erase(seat.player);
    if (const auto gate = joinGates_.find(seat.room); gate != joinGates_.end())
        std::erase_if(gate->second.held, [&](const auto& held) { return held.first == &socket; });
    if (const auto player = players_.find(seat.player); player != players_.end() && player->second == &socket)
        players_.erase(player);
    forgetFullAllowances();
    const Clock::time_point now = Clock::now();
    leftBehind_[{seat.room, seat.player}] = {seat.allowance, now};
    leavings_.emplace_back(now, Place{seat.room, seat.player});
    if (!seat.ended) {
        const Json notice = {{"s", common::kPlayerDropped}, {"ox", seat.player}};
        broadcast(seat.room, channel::kEvent, common::sealEnvelope(world_.settings, notice.dump()));
    }
    if (rooms_[seat.room].empty()) {
        rooms_.erase(seat.room);
        joinGates_.erase(seat.room);
    }
    world_.rooms.releaseSeat(seat.room, seat.player);
}

bool Relay::Allowance::spend(std::size_t sent, double bytesPerSecond) {
    const Clock::time_point now = Clock::now();
    const double earned = std::chrono::duration<double>(now - std::exchange(earnedUntil, now)).count() * bytesPerSecond;
    bytes = std::min(bytes + earned, kBurstSeconds * bytesPerSecond) - static_cast<double>(sent);
    return bytes >= 0;
}

void Relay::broadcast(const std::string& room, const std::string& event, const std::string& text) const {
    for (const auto& [player, socket] : rooms_.at(room)) socket->emit(event, text);
}

}  // namespace server
