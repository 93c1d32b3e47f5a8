#include "common/SocketIoPacket.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace common {
namespace {

using Json = nlohmann::json;
using Type = SocketIoPacket::Type;

constexpr int kMaxDepth = 64;

std::string write(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writing JSON recurses, so what a peer nests absurdly deep is dropped while it is read.
Json read(std::string_view text) {
    return Json::parse(
        text, [](int depth, Json::parse_event_t, const Json&) { return depth < kMaxDepth; }, false);
}

std::string textMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

int millisecondsMember(const Json& object, const char* key) {
    constexpr double kOneDay = 86'400'000;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return 0;
    return static_cast<int>(std::clamp(found->get<double>(), 0.0, kOneDay));
}

std::optional<SocketIoPacket> decodeOpen(std::string_view body) {
    const Json object = read(body);
    const SocketIoPacket packet{.type = Type::Open,
                                .text = textMember(object, "sid"),
                                .pingInterval = millisecondsMember(object, "pingInterval"),
                                .pingTimeout = millisecondsMember(object, "pingTimeout")};
    if (packet.pingInterval == 0 || packet.pingTimeout == 0) return std::nullopt;
    return packet;
}

std::optional<SocketIoPacket> decodeEvent(std::string_view body) {
    const std::size_t afterAckId = std::min(body.find_first_not_of("0123456789"), body.size());
    const Json list = read(body.substr(afterAckId));
    if (!list.is_array() || list.empty() || !list[0].is_string()) return std::nullopt;
    std::string text;
    if (list.size() > 1) text = list[1].is_string() ? list[1].get<std::string>() : write(list[1]);
    return SocketIoPacket::event(list[0].get<std::string>(), std::move(text));
}

/// Takes the namespace off the front of a message's body: "/chat,..." is on "/chat", and a body without one is on "/".
std::string takeNamespace(std::string_view& body) {
    if (!body.starts_with('/')) return std::string(SocketIoPacket::kDefaultNamespace);
    const std::size_t comma = std::min(body.find(','), body.size());
    std::string nsp(body.substr(0, comma));
    body.remove_prefix(std::min(comma + 1, body.size()));
    return nsp;
}

std::optional<SocketIoPacket> decodeMessage(std::string_view message) {
    if (message.empty()) return std::nullopt;
    std::string_view body = message.substr(1);
    std::string nsp = takeNamespace(body);
    const bool isElsewhere = nsp != SocketIoPacket::kDefaultNamespace;
    switch (message[0]) {
        case '0': return SocketIoPacket{.type = Type::Connect, .text = textMember(read(body), "sid"), .nsp = nsp};
        case '4':
            return SocketIoPacket{.type = Type::ConnectError, .text = textMember(read(body), "message"), .nsp = nsp};
        case '1': return isElsewhere ? SocketIoPacket{} : SocketIoPacket{.type = Type::Disconnect};
        case '2': return isElsewhere ? SocketIoPacket{} : decodeEvent(body);
        case '3':
        case '5':
        case '6': return SocketIoPacket{};
        default: return std::nullopt;
    }
}

}  // namespace

std::string SocketIoPacket::onNamespace() const {
    return isOnDefaultNamespace() ? "" : nsp + ",";
}

SocketIoPacket SocketIoPacket::event(std::string name, std::string text) {
    return {.type = Type::Event, .name = std::move(name), .text = std::move(text)};
}

std::string SocketIoPacket::encode() const {
    switch (type) {
        case Type::Open:
            return "0" + write({{"sid", text},
                                {"upgrades", Json::array()},
                                {"pingInterval", pingInterval},
                                {"pingTimeout", pingTimeout},
                                {"maxPayload", kMaxFrameBytes}});
        case Type::Close: return "1";
        case Type::Ping: return "2";
        case Type::Pong: return "3";
        case Type::Connect: return "40" + onNamespace() + (text.empty() ? "" : write({{"sid", text}}));
        case Type::Disconnect: return "41";
        case Type::Event: return "42" + write(Json::array({name, text}));
        case Type::ConnectError: return "44" + onNamespace() + write({{"message", text}});
        case Type::Ignored: break;
    }
    return "6";
}

std::optional<SocketIoPacket> SocketIoPacket::decode(std::string_view frame) {
    if (frame.empty()) return std::nullopt;
    switch (frame[0]) {
        case '0': return decodeOpen(frame.substr(1));
        case '1': return SocketIoPacket{.type = Type::Close};
        case '2': return SocketIoPacket{.type = Type::Ping};
        case '3': return SocketIoPacket{.type = Type::Pong};
        case '4': return decodeMessage(frame.substr(1));
        case '5':
        case '6': return SocketIoPacket{};
        default: return std::nullopt;
    }
}

}  // namespace common
