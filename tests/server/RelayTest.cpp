#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include "common/Envelope.h"
#include "common/Paths.h"
#include "common/Wire.h"
#include "server/transport/Transport.h"
#include "tests/server/ServerTest.h"
#include "tests/support/RelayPeer.h"

namespace {

using Message = RelayPeer::Message;
using Packet = common::SocketIoPacket;

/// An open room that the API has let a host and a guest into.
class RelayTest : public ServerTest {
protected:
    explicit RelayTest(TestServer::RelayRate relayRate = TestServer::RelayRate::SteppedClock) : ServerTest(relayRate) {}

    std::string makeRoom(const Player& owner) {
        const std::string id = ok(owner, "/quest/make_room", {{"quest", 1}, {"mob", 1}})["r"]["rx"];
        ok(owner, "/quest/open_room", {{"room", id}});
        return passes[owner.id] = id;
    }

    Player admitGuest() {
        const Player joiner = player();
        passes[joiner.id] = ok(joiner, "/quest/check_room", {{"room", room}})["r"]["rx"];
        return joiner;
    }

    std::unique_ptr<RelayPeer> enter(const Player& who, RelayPeer::Buffer buffer = RelayPeer::Buffer::Usual) {
        auto peer = std::make_unique<RelayPeer>(settings, passes.at(who.id), who.id, buffer);
        EXPECT_TRUE(peer->authenticate());
        return peer;
    }

    /// The relay keeps the order, so if this comes next, nothing else was on its way.
    static void expectSilence(RelayPeer& peer) {
        peer.send("emo", {{"t", 7}});
        EXPECT_EQ(peer.receive(), (Message{"emo", peer.sign({{"t", 7}})}));
    }

    static Message dropped(const Player& who) { return {"evt", {{"s", 9}, {"ox", who.id}}}; }

    std::string listedRoom() { return ok(player(), "/quest/get_room", {{"mode", 1}})["r"].at(0)["rx"]; }

    std::map<std::string, std::string> passes;  ///< By player.
    const Player host = player();
    const std::string hostPass = makeRoom(host);
    const std::string room = listedRoom();
    const Player guest = admitGuest();
};

/// Its peers send in real time, so the battle server holds them to what a person sends.
class RealTimeRelayTest : public RelayTest {
protected:
    RealTimeRelayTest() : RelayTest(TestServer::RelayRate::Production) {}

    /// Once what `who` sent has arrived, the watcher hears that it was dropped, and is still heard itself.
    static void expectDroppedWhileOthersGoOn(RelayPeer& sender, RelayPeer& watcher, const Player& who) {
        sender.sync();
        watcher.send("emo", {{"t", 7}});
        EXPECT_EQ(watcher.receive(), dropped(who));
        EXPECT_EQ(watcher.receive(), (Message{"emo", watcher.sign({{"t", 7}})}));
    }
};

}  // namespace

TEST_F(RelayTest, ServesAnotherSocketIoClient) {
    const auto script = common::sourceDirectory() / "tests/server/relay_client.py";
    const std::string command = fmt::format("/usr/bin/python3 '{}' '{}' {} {}", script.string(), server.settingsPath(),
                                            passes.at(guest.id), guest.id);
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(RelayTest, RelaysInOrderToTheWholeRoomAndNoOther) {
    const Player stranger = player();
    makeRoom(stranger);
    const auto elsewhere = enter(stranger);
    const auto first = enter(host);
    const auto second = enter(guest);
    const std::array channels{"evt", "act", "emo"};
    for (int number = 0; number < 60; ++number) {
        second->send(channels[number % 3], {{"s", 50}, {"n", number}});
        second->send("echo", Json::object());
    }
    for (RelayPeer* peer : {first.get(), second.get()}) {
        for (int number = 0; number < 60; ++number) {
            ASSERT_EQ(peer->receive(), (Message{channels[number % 3], second->sign({{"s", 50}, {"n", number}})}));
        }
    }
    expectSilence(*elsewhere);
}

TEST_F(RelayTest, ReportsADropButNotALeaveAfterTheEnd) {
    const Player leaver = admitGuest();
    admitGuest();
    const auto watcher = enter(host);
    const Player fifth = player();
    EXPECT_EQ(statusOf(fifth, "/quest/check_room", {{"room", room}}), 400);
    enter(leaver);
    EXPECT_EQ(watcher->receive(), dropped(leaver));
    ok(fifth, "/quest/check_room", {{"room", room}});

    ok(host, "/quest/close_room", {{"room", room}});
    const auto finished = enter(guest);
    finished->send("end", Json::object());
    finished->sendFrame(Packet{.type = Packet::Type::Disconnect}.encode());
    EXPECT_EQ(finished->receive(), std::nullopt);
    expectSilence(*watcher);
}

TEST_F(RelayTest, ALobbyGoesWithItsHost) {
    const auto watcher = enter(guest);
    EXPECT_EQ(ok(guest, "/quest/get_room", {{"mode", 1}})["r"].size(), 1u);
    enter(host);
    EXPECT_EQ(watcher->receive(), dropped(host));
    EXPECT_TRUE(ok(guest, "/quest/get_room", {{"mode", 1}})["r"].empty());
}

TEST_F(RelayTest, ClosesOnEveryBadAuthentication) {
    const Player stranger = player();
    const std::string otherRoom = makeRoom(stranger);
    RelayPeer seated(settings, hostPass, host.id);
    const Json used = seated.lookUp();
    ASSERT_TRUE(seated.authenticate(used));

    const std::string secondPass = ok(host, "/quest/check_room", {{"room", room}})["r"]["rx"];

    const std::map<std::string, Json> changes = {
        {"a wrong key", {{"k", std::string(32, '0')}}},
        {"no key", {{"k", nullptr}}},
        {"a token that was never issued",
         {{"t", "1"}, {"k", common::socketAuthKey(settings, settings.battleAddress, "1")}}},
        {"a used token", used},
        {"no such room", {{"r", "' OR 1 --"}}},
        {"another room", {{"r", otherRoom}}},
        {"a player who was not let in", {{"ox", stranger.id}}},
        {"the room's public id", {{"r", room}}},
        {"a guessed pass", {{"r", room + "-" + std::string(32, '0')}}},
        {"another guest's pass", {{"r", passes.at(admitGuest().id)}}},
        {"a seat that is taken", {{"r", secondPass}, {"ox", host.id}}},
    };
    for (const auto& [what, change] : changes) {
        RelayPeer peer(settings, passes.at(guest.id), guest.id);
        Json credentials = peer.lookUp();
        credentials.update(change);
        EXPECT_FALSE(peer.authenticate(credentials)) << what;
    }
    RelayPeer unknown(settings, room, host.id);
    unknown.send("evt", {{"s", 8}});
    unknown.sync();
    unknown.sendText("auth", "no JSON");
    EXPECT_EQ(unknown.receive(), std::nullopt);
    expectSilence(seated);
    // None of that has cost the guest its seat.
    enter(guest);
}

TEST_F(RelayTest, AFloodOfLookupsPushesOutNobodysToken) {
    const Json credentials = RelayPeer(settings, passes.at(guest.id), guest.id).lookUp();
    const WireClient lookup(server, settings.lookupPort);
    std::map<int, int> statuses;
    for (int request = 0; request < 5000; ++request) ++statuses[lookup.http("POST", "/").status];
    // A socket is opened as its player authenticates, for one without a seat is closed within seconds.
    RelayPeer honest(settings, passes.at(guest.id), guest.id);
    EXPECT_TRUE(honest.authenticate(credentials));
    // The flood came from the honest player's address, and has used up its share.
    EXPECT_GT(statuses[200], 0);
    EXPECT_GT(statuses[429], 0);
    EXPECT_EQ(statuses[200] + statuses[429], 5000);
}

TEST_F(RelayTest, APassThatTheRoomHasSeenOpensNothing) {
    const auto watcher = enter(host);
    ok(host, "/quest/close_room", {{"room", hostPass}});
    enter(guest)->send("emo", {{"t", 0}});
    const std::string seen = watcher->receive().value().payload.at("r");
    ASSERT_EQ(watcher->receive(), dropped(guest));
    EXPECT_FALSE(RelayPeer(settings, seen, guest.id).authenticate());
}

TEST_F(RelayTest, DropsHostileMessages) {
    const Player stranger = player();
    const std::string otherRoom = makeRoom(stranger);
    const auto elsewhere = enter(stranger);
    const auto victim = enter(host);
    const auto hostile = enter(guest);
    const std::string pass = passes.at(guest.id);
    const auto sealed = [&](const std::string& channel, const std::string& members) {
        const std::string text = fmt::format(R"({{{}, "r": "{}", "ox": "{}"}})", members, pass, guest.id);
        return Packet::event(channel, common::sealEnvelope(settings, text)).encode();
    };
    const auto plain = [&](const Json& payload) {
        return Packet::event("evt", common::sealEnvelope(settings, payload.dump())).encode();
    };
    const std::map<std::string, std::string> frames = {
        {"another room", plain({{"s", 8}, {"r", otherRoom}, {"ox", guest.id}})},
        {"a forged sender", plain({{"s", 8}, {"r", pass}, {"ox", host.id}})},
        {"a forged sender with its pass", plain({{"s", 8}, {"r", hostPass}, {"ox", host.id}})},
        {"no sender", plain({{"s", 8}, {"r", pass}})},
        {"two senders", sealed("evt", fmt::format(R"("s": 8, "ox": "{}")", host.id))},
        {"an acceptance", sealed("evt", R"("s": 1)")},
        {"a drop notice", sealed("evt", R"("s": 9)")},
        {"a fractional code", sealed("evt", R"("s": 9.5)")},
        {"true for code 1", sealed("evt", R"("s": true)")},
        {"two codes", sealed("evt", R"("s": 9, "s": 50)")},
        {"deep nesting", sealed("act", R"("m": )" + std::string(5000, '[') + std::string(5000, ']'))},
        {"broken UTF-8", sealed("act", "\"m\": \"\xff\"")},
        {"a channel of the library's", sealed("disconnect", R"("s": 2)")},
        {"a second authentication", sealed("auth", R"("k": "")")},
        {"a payload that is no object", plain({1, 2, 3})},
        {"no envelope", R"(42["evt","hello"])"},
        {"no argument", R"(42["act"])"},
        {"an empty envelope", R"(42["evt",{"m":"","s":4}])"},
        {"a length of a terabyte", R"(42["evt",{"m":"AAAAAAAA","s":1e12}])"},
        {"no packet", "x"},
    };
    for (const auto& [what, frame] : frames) {
        SCOPED_TRACE(what);
        hostile->sendFrame(frame);
        hostile->sync();
        expectSilence(*victim);
        expectSilence(*elsewhere);
    }
    hostile->send("act", {{"m", std::string(Packet::kMaxFrameBytes, 'x')}});
    EXPECT_EQ(victim->receive(), dropped(guest));
}

TEST_F(RelayTest, RefusesAConnectToAnotherNamespaceAndNothingMore) {
    RelayPeer peer(settings, passes.at(guest.id), guest.id);
    peer.sendFrame("40/admin,");
    peer.sendFrame(Packet{.type = Packet::Type::Connect}.encode());
    const Packet refusal = peer.receivePacket().value();
    EXPECT_EQ(refusal.type, Packet::Type::ConnectError);
    EXPECT_EQ(refusal.nsp, "/admin");
    EXPECT_EQ(refusal.text, "Invalid namespace");
    EXPECT_EQ(peer.receivePacket().value().type, Packet::Type::Connect);
    peer.sendFrame("41/admin,");
    EXPECT_TRUE(peer.authenticate());
}

// The battle port answers what is no WebSocket upgrade as the HTTP ports do, even to a client that sends all first.
TEST_F(RelayTest, RefusesWhatIsNoUpgradeWithAStatus) {
    const WireClient battle(server, settings.battlePort);
    const std::string upgrade =
        "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: localhost\r\nConnection: Upgrade\r\n"
        "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n";
    const std::tuple<const char*, std::string, int> cases[] = {
        {"no HTTP", std::string(4096, 'x') + "\r\n\r\n", 400},
        {"no request line", "\r\n\r\n", 400},
        {"a plain GET", "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", 400},
        {"an upgrade with a body", upgrade + "Content-Length: 5\r\n\r\nhello", 400},
        {"a header of 70 KB", upgrade + "X-Padding: " + std::string(70'000, 'a') + "\r\n\r\n", 431},
        {"a header of 4 MB", upgrade + "X-Padding: " + std::string(4'000'000, 'a') + "\r\n\r\n", 431},
    };
    for (const auto& [what, request, status] : cases) EXPECT_EQ(battle.exchange(request).status, status) << what;
    // The port goes on serving.
    enter(guest);
}

// Each of three talkers sends far less than it may, and reads all; together they outrun the fourth.
TEST_F(RelayTest, DropsAPeerThatDoesNotRead) {
    std::vector<std::unique_ptr<RelayPeer>> talkers;
    for (const Player& talker : {host, guest, admitGuest()}) talkers.push_back(enter(talker));
    const Player deafPlayer = admitGuest();
    const auto deaf = enter(deafPlayer, RelayPeer::Buffer::Small);
    const Json large = {{"m", std::string(2900, 'x')}};
    for (int round = 0; round < 5000; ++round) {
        for (const auto& talker : talkers) talker->send("emo", large);
        for (const auto& talker : talkers) {
            for (std::size_t heard = 0; heard < talkers.size(); ++heard) {
                if (talker->receive() == dropped(deafPlayer)) return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    FAIL() << "the queue grew without limit";
}

TEST_F(RealTimeRelayTest, BoundsWhatOneSeatSends) {
    const auto watcher = enter(host);
    const auto sender = enter(guest);
    const auto envelopeOf = [&](std::size_t padding) {
        return common::sealEnvelope(settings, sender->sign({{"t", 1}, {"m", std::string(padding, 'x')}}).dump());
    };
    std::size_t padding = 0;
    while (envelopeOf(padding + 1).size() <= common::kLongestEnvelope) ++padding;
    for (const std::size_t extra : {0, 1}) {
        sender->sendFrame(Packet::event("emo", envelopeOf(padding + extra)).encode());
        sender->sync();
    }
    const Message longest = watcher->receive().value();
    EXPECT_EQ(longest.payload["m"].get<std::string>().size(), padding);
    expectSilence(*watcher);
    // Its own came back while it waited; what it sent has cost it nothing but the message.
    EXPECT_EQ(sender->receive(), (Message{"emo", watcher->sign({{"t", 7}})}));

    // What is not passed on counts all the same: a seat that keeps sending four times what a person may, without one
    // burst that passes the bound, goes, and the others go on.
    for (int sent = 0; sent < 12; ++sent) {
        sender->send("emo", {{"m", std::string(16 * 1024, 'x')}});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    expectDroppedWhileOthersGoOn(*sender, *watcher, guest);
}

// What the server reads but never passes on costs as much as what it passes on.
TEST_F(RealTimeRelayTest, ChargesEveryByteOfAFrame) {
    const auto watcher = enter(host);
    const std::string junk(17'000, 'x');
    const auto withExtraArgument = [&](RelayPeer& peer) {
        std::string frame =
            Packet::event("echo", common::sealEnvelope(settings, peer.sign({{"t", 7}}).dump())).encode();
        return frame.insert(frame.size() - 1, ",\"" + junk + "\"");
    };
    const std::map<std::string, std::function<std::string(RelayPeer&)>> frames = {
        {"an event with an extra argument", withExtraArgument},
        {"a pong with a tail", [&](RelayPeer&) { return Packet{.type = Packet::Type::Pong}.encode() + junk; }},
        {"no packet", [&](RelayPeer&) { return junk; }},
    };
    std::vector<Player> senders = {guest, admitGuest(), admitGuest()};
    for (const auto& [what, frame] : frames) {
        SCOPED_TRACE(what);
        const Player who = senders.back();
        senders.pop_back();
        const auto sender = enter(who);
        for (int sent = 0; sent < 12; ++sent) sender->sendFrame(frame(*sender));
        expectDroppedWhileOthersGoOn(*sender, *watcher, who);
    }
}

// The host answers each join request with the member list to the whole room, as the game does; however many a guest
// sends, that costs the host nothing of its own, and the guest that asks again later is still heard.
TEST_F(RelayTest, AGuestCannotMakeTheHostAnswerItOff) {
    const auto answering = enter(host);
    const auto asking = enter(guest);
    const Json list = {{"s", 3}, {"m", std::string(1536, 'x')}};
    const auto answerUntilMarker = [&] {
        int requests = 0;
        for (std::optional<Message> heard;
             (heard = answering->receive()) != Message{"emo", asking->sign({{"t", 1}})};) {
            if (!heard) return -1;
            if (heard->channel != "evt" || heard->payload.value("s", 0) != 2) continue;
            ++requests;
            answering->send("evt", list);
        }
        return requests;
    };
    for (int sent = 0; sent < 300; ++sent) asking->send("evt", {{"s", 2}});
    asking->send("emo", {{"t", 1}});
    EXPECT_EQ(answerUntilMarker(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    asking->send("evt", {{"s", 2}});
    asking->send("emo", {{"t", 1}});
    EXPECT_EQ(answerUntilMarker(), 1);
    // Both are still there: each hears the host's last word, and the guest hears no drop before it.
    answering->send("emo", {{"t", 7}});
    for (RelayPeer* peer : {answering.get(), asking.get()}) {
        for (std::optional<Message> heard; (heard = peer->receive()) != Message{"emo", answering->sign({{"t", 7}})};) {
            ASSERT_TRUE(heard);
            ASSERT_NE(*heard, dropped(host));
        }
    }
}

TEST(Transport, KeepsAnIdlePeerOnlyWhileItAnswersPings) {
    struct Counter final : server::SocketHandler {
        void onFrame(server::Socket&, std::size_t) override {}
        void onEvent(server::Socket&, const std::string&, const std::string&) override {}
        void onClose(server::Socket&) override { ++closes; }
        std::atomic<int> closes = 0;
    } counter;
    server::Transport transport;
    common::Settings settings;
    settings.battlePort =
        transport.serveSockets("127.0.0.1", 0, counter, {std::chrono::milliseconds(50), std::chrono::seconds(3)});
    {
        std::jthread loop([&](const std::stop_token& stop) {
            const std::stop_callback onStop(stop, [] { std::raise(SIGTERM); });
            transport.run();
        });
        RelayPeer peer(settings, "", "");
        for (int ping = 0; ping < 3; ++ping) {
            ASSERT_EQ(peer.receivePacket().value().type, Packet::Type::Ping);
            if (ping < 2) peer.sendFrame(Packet{.type = Packet::Type::Pong}.encode());
        }
        EXPECT_FALSE(peer.receivePacket());
        // Being served after the other shows that the loop has seen to its end.
        RelayPeer later(settings, "", "");
        EXPECT_EQ(counter.closes, 1);
    }
}
