// What sockets send to the battle server. A step's label is the digit of a connection and then an event, whose text is
// put into an envelope; or "frame" for a raw socket.io frame, or "close". In an "auth", a "k" of "fresh" stands for the
// token and key of a new lookup.

#include "common/Envelope.h"
#include "common/SocketIoPacket.h"
#include "common/Wire.h"
#include "platform/core/Json.h"
#include "server/Json.h"
#include "server/Secrets.h"
#include "server/relay/Relay.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/LocalWorld.h"
#include "tests/fuzz/harness/Script.h"

namespace fuzz {
namespace {

using common::SocketIoPacket;
using server::Json;

constexpr std::size_t kConnections = 4;
// The passes of two players in room "a" and of one in room "b".
constexpr const char* kHeroPass = "a-1";
constexpr const char* kOtherPass = "a-2";
constexpr const char* kAskerPass = "b-1";

// Stands in for a network socket: it keeps what the relay sends and notes a wish to close, but
// acts on neither. Session reads both once the relay has returned.
struct Connection final : server::Socket {
    void emit(const std::string& event, const std::string& text) override { heard.push_back({event, text}); }
    bool keep() override { return true; }
    void close() override { closed = true; }

    Script heard;
    bool closed = false;
    /// The room and the player that it was admitted as.
    std::optional<std::pair<std::string, std::string>> seat;
};

/// One relay with its connections. It reads what they hear with the client's parser, which is not the server's.
class Session final {
public:
    explicit Session(server::World& world)
        : settings_(world.settings), lookup_(settings_), relay_(world, lookup_, [](auto, auto) {}) {}

    void take(const Step& step) {
        // Any first byte picks a connection: "0" is 48 and gives 0, "3" gives 3 and "4" comes
        // round to 0 again. The cast keeps bytes above 127 from giving a negative index. The label
        // must not be empty.
        Connection& sender = connections_[static_cast<unsigned char>(step.label[0]) % kConnections];
        const std::string event = step.label.substr(1);
        if (event == "frame") {
            const auto packet = SocketIoPacket::decode(step.text);
            // Frames that cannot be decoded and those that are no event end here. The text of an
            // event goes on unsealed, so a seed has to bring its own envelope.
            if (packet && packet->type == SocketIoPacket::Type::Event) send(sender, packet->name, packet->text);
        } else if (event != "close") {
            send(sender, event, common::sealEnvelope(settings_, withFreshKey(step.text)));
        }
        // Goes on to the closing below both when the step asks for it and when the relay has
        // closed the connection itself.
        if (event != "close" && !sender.closed) return;
        // What the others hear of a departure comes from the server and not from a player, so it
        // is left unchecked, and the next send() clears it away.
        relay_.onClose(sender);
        // The digit then stands for a new connection without a seat, which may be admitted again,
        // in another room too.
        sender = {};
    }

    // Messages that reached a hearer and passed the checks. A seed must score at least one, or it
    // would test nothing beyond admission.
    int passedOn = 0;

private:
    std::string withFreshKey(const std::string& text) {
        // Parsing without exceptions gives a discarded value for broken text. That is no object,
        // so such text is returned untouched for the relay to deal with.
        Json auth = Json::parse(text, nullptr, false);
        if (!auth.is_object() || auth.value("k", Json()) != "fresh") return text;
        // A token is made by the lookup while the session runs, so no stored input could hold a
        // fitting one. The key is then derived from that token as a client would do it.
        const std::string token = open(lookup_.answer({.isPost = true}).body)->getString("t");
        auth["t"] = token;
        auth["k"] = common::socketAuthKey(settings_, settings_.battleAddress, token);
        return auth.dump();
    }

    std::unique_ptr<engine::Json> open(const std::string& envelope) const {
        // An envelope that does not open becomes an empty text, which does not parse either, so
        // both failures end in the same check.
        auto message = engine::Json::parse(common::openEnvelope(settings_, envelope).value_or(""));
        expect(message != nullptr, "a client can read all that the server sends");
        return message;
    }

    void send(Connection& sender, const std::string& event, const std::string& text) {
        // Whatever is heard after this line is an answer to this one event.
        for (Connection& connection : connections_) connection.heard.clear();
        relay_.onEvent(sender, event, text);
        // A connection without a seat that hears something has been admitted. Its room and player
        // are taken from its own request: the pass "a-1" belongs to room "a".
        if (!sender.seat && !sender.heard.empty()) {
            sender.seat.emplace(server::Rooms::idOf(open(text)->getString("r")), open(text)->getString("ox"));
            // The reply to an admission is the server's own and carries a code that expectGenuine
            // forbids to players.
            return;
        }
        for (const Connection& hearer : connections_) {
            for (const Step& heard : hearer.heard) expectGenuine(heard, sender, hearer);
        }
    }

    void expectGenuine(const Step& heard, const Connection& sender, const Connection& hearer) {
        expect(sender.seat && hearer.seat && sender.seat->first == hearer.seat->first, "a message stays in its room");
        // The text makes the trip through the packet's encoder and decoder, since a frame that
        // cuts or alters it would spoil a message that the relay had passed on correctly.
        const auto packet = SocketIoPacket::decode(SocketIoPacket::event(heard.label, heard.text).encode());
        expect(packet && packet->text == heard.text, "a message survives its frame");
        const auto message = open(heard.text);
        // The name in the message is compared with the one given at admission, so a player who
        // puts another's id in "ox" must not be passed on under it.
        expect(message->getString("ox") == sender.seat->second, "a message names its true sender");
        // Only in this event does "s" hold a code of the kind that the server uses for itself. In
        // the others the same number may mean a player's action.
        const int code = heard.label == common::channel::kEvent ? message->getInt("s") : 0;
        expect(code != common::kAuthAccepted && code != common::kPlayerDropped, "no player speaks as the server");
        ++passedOn;
    }

    // The order of these members matters: the lookup is built from the settings and the relay from
    // the lookup.
    const common::Settings& settings_;
    server::Lookup lookup_;
    server::Relay relay_;
    std::array<Connection, kConnections> connections_;
};

class RelayTarget final : public Target {
public:
    std::vector<std::string> seeds() override {
        const auto step = [](const char* label, const char* pass, const char* player, Json more) {
            more.update({{"r", pass}, {"ox", player}});
            return Step{label, more.dump()};
        };
        const Json key = {{"k", "fresh"}};
        const Script seated = {step("0auth", kHeroPass, kHeroId, key), step("1auth", kOtherPass, kOtherId, key),
                               step("2auth", kAskerPass, kAskerId, key)};
        const Step join = step("1evt", kOtherPass, kOtherId, {{"s", 2}, {"m", {{"i", 1}}}});
        // The raw frame below skips the sealing in take(), so it takes the join message sealed in
        // advance.
        const std::string envelope = common::sealEnvelope(world_.world().settings, join.text);
        // Each ending follows the same three admissions. A guest joins, leaves and returns on
        // another connection; the host acts, ends and leaves; the player of room "b" sends an
        // emote; and raw frames bring a join and then a packet that is no event.
        const Script endings[] = {
            {join, {"1close", "0"}, step("3auth", kOtherPass, kOtherId, key)},
            {step("0act", kHeroPass, kHeroId, {{"s", 6}}),
             step("0end", kHeroPass, kHeroId, Json::object()),
             {"0close", "0"}},
            {step("2emo", kAskerPass, kAskerId, {{"t", 3}})},
            {{"1frame", SocketIoPacket::event("evt", envelope).encode()},
             {"1frame", SocketIoPacket{.type = SocketIoPacket::Type::Open, .pingInterval = 1}.encode()}},
        };
        std::vector<std::string> seeds;
        for (const Script& ending : endings) {
            seeds.push_back(formatScript(seated) + formatScript(ending));
            // Room "b" has a single player, so its emote can count only because the relay sends a
            // message back to its sender.
            expect(play(seeds.back()) > 0, "a seed's message is passed on");
        }
        return seeds;
    }

    void run(std::string_view input) override { play(input); }

private:
    int play(std::string_view input) {
        // Rooms and time start afresh for each input, so that a result depends on that input
        // alone. The rooms are saved after the rewind, which would otherwise undo them.
        world_.rewind();
        // The room holds only hashes of the passes, as the real one does, so admission has to
        // compare the hash of what the client shows.
        world_.world().rooms.save(
            {.id = "a",
             .phase = server::Room::Phase::Open,
             .host = kHeroId,
             .guests = {kOtherId},
             .passHashes = {{kHeroId, server::quickHash(kHeroPass)}, {kOtherId, server::quickHash(kOtherPass)}}});
        world_.world().rooms.save({.id = "b",
                                   .phase = server::Room::Phase::Fighting,
                                   .host = kAskerId,
                                   .passHashes = {{kAskerId, server::quickHash(kAskerPass)}}});
        Session session(world_.world());
        for (const Step& step : parseScript(input)) {
            // Session reads the first character of the label as the connection, so a step without
            // one is passed over.
            if (!step.label.empty()) session.take(step);
        }
        return session.passedOn;
    }

    LocalWorld world_;
};

}  // namespace

std::unique_ptr<Target> makeRelayTarget() {
    return std::make_unique<RelayTarget>();
}

}  // namespace fuzz
