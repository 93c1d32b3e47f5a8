#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <ranges>
#include <set>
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

    Player admitGuest() { return admitGuest(room); }

    Player admitGuest(const std::string& into) {
        const Player joiner = player();
        passes[joiner.id] = ok(joiner, "/quest/check_room", {{"room", into}})["r"]["rx"];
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

    /// The relay keeps the order, so this is all that had reached it for the peer.
    static void expectHeard(RelayPeer& peer, const Message& news) {
        peer.send("emo", {{"t", 7}});
        EXPECT_EQ(peer.receive(), news);
        EXPECT_EQ(peer.receive(), (Message{"emo", peer.sign({{"t", 7}})}));
    }

    /// Unlike waiting for the end, this does not wait for a missed ping when the connection goes on.
    static void expectClosed(RelayPeer& peer) {
        peer.send("emo", {{"t", 7}});
        EXPECT_EQ(peer.receive(), std::nullopt);
    }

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
        expectHeard(watcher, dropped(who));
    }

    /// What the watcher hears next that is no emote of `who`.
    static std::optional<Message> pastEmotesOf(RelayPeer& watcher, const Player& who) {
        std::optional<Message> heard;
        do heard = watcher.receive();
        while (heard && heard->channel == "emo" && heard->payload.value("ox", "") == who.id);
        return heard;
    }

    /// The same, once the sender is done, for a watcher that may first hear emotes that the sender passed on, and
    /// after the drop those of other watchers.
    static void expectDroppedAfterItsEmotes(RelayPeer& watcher, const Player& who) {
        const Message marker{"emo", watcher.sign({{"t", 7}})};
        watcher.send(marker.channel, marker.payload);
        ASSERT_EQ(pastEmotesOf(watcher, who), dropped(who));
        for (std::optional<Message> heard; (heard = watcher.receive()) != marker;) {
            ASSERT_TRUE(heard);
            EXPECT_EQ(heard->payload.value("t", 0), 7) << *heard;
        }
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
    const std::size_t padding = sender->longestPadding({{"t", 1}});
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
TEST_F(RealTimeRelayTest, AGuestCannotMakeTheHostAnswerItOff) {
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

// What a player sends into a room is charged to the player, not to its connection: one that leaves and comes back
// has what it had left, and one dropped for flooding gets no seat in the room again.
TEST_F(RealTimeRelayTest, ChargesThePlayerAcrossItsConnections) {
    const auto watcher = enter(host);
    // Each visit sends nearly all that a seat may send at once, 65,090 bytes, so the second must follow within 4 s.
    const auto sendMost = [](RelayPeer& visitor) {
        for (int sent = 0; sent < 4; ++sent) visitor.send("emo", {{"m", std::string(12'100, 'x')}});
        // Leaving with what came back unread resets the connection, which could cut off what is still on its way.
        visitor.sync();
    };
    sendMost(*enter(guest));
    EXPECT_EQ(pastEmotesOf(*watcher, guest), dropped(guest));
    passes[guest.id] = ok(guest, "/quest/check_room", {{"room", room}})["r"]["rx"];
    const auto again = enter(guest);
    const std::string spare = ok(guest, "/quest/check_room", {{"room", room}})["r"]["rx"];
    sendMost(*again);
    expectDroppedAfterItsEmotes(*watcher, guest);

    EXPECT_FALSE(RelayPeer(settings, spare, guest.id).authenticate());
    EXPECT_EQ(statusOf(guest, "/quest/check_room", {{"room", room}}), 400);
    EXPECT_TRUE(ok(guest, "/quest/get_room", {{"mode", 1}})["r"].empty());
    // The room goes on, and takes others.
    enter(admitGuest());
}

// A host that floods its room is dropped before any guest's queue fills, so that every guest hears it go.
TEST_F(RealTimeRelayTest, BoundsWhatTheHostSends) {
    std::vector<std::unique_ptr<RelayPeer>> guests;
    for (const Player& who : {guest, admitGuest(), admitGuest()}) guests.push_back(enter(who));
    const auto flooder = enter(host);
    const Json flood = {{"t", 0}, {"m", std::string(flooder->longestPadding({{"t", 0}}), 'x')}};
    for (int sent = 0; sent < 200; ++sent) flooder->send("emo", flood);
    flooder->sync();
    // Together, since a guest that waited its turn to read might miss a ping.
    std::vector<std::jthread> readers;
    for (const auto& peer : guests)
        readers.emplace_back([&, &peer = *peer] { expectDroppedAfterItsEmotes(peer, host); });
}

// However a player comes and goes, the host that answers its join requests does so at most once a second: a request
// that comes sooner waits, and is passed on once the second has passed, however fast the player came back.
TEST_F(RealTimeRelayTest, ComingBackDoesNotOpenTheJoinGate) {
    const auto answering = enter(host);
    const auto asked = std::chrono::steady_clock::now();
    {
        const auto asking = enter(guest);
        asking->send("evt", {{"s", 2}});
        asking->sync();
    }
    EXPECT_EQ(answering->receive().value().payload.value("s", 0), 2);
    EXPECT_EQ(answering->receive(), dropped(guest));
    passes[guest.id] = ok(guest, "/quest/check_room", {{"room", room}})["r"]["rx"];
    const auto again = enter(guest);
    again->send("evt", {{"s", 2}});
    again->send("emo", {{"t", 1}});
    // The emote passes at once, and the request once the gate opens, which may have opened already.
    const Message request{"evt", again->sign({{"s", 2}})};
    const Message emote{"emo", again->sign({{"t", 1}})};
    const Message first = answering->receive().value();
    ASSERT_TRUE(first == request || first == emote) << first;
    if (first == emote) {
        EXPECT_EQ(answering->receive(), request);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    if (first == request) {
        EXPECT_EQ(answering->receive(), emote);
    }
}

// Guests who ask together are passed on one a second, all within the 5 s that each waits for its list; a second
// request of a guest's while its first waits is dropped.
TEST_F(RealTimeRelayTest, PassesGuestsWhoAskTogetherOneASecond) {
    const auto answering = enter(host);
    std::vector<std::unique_ptr<RelayPeer>> guests;
    for (const Player& who : {guest, admitGuest(), admitGuest()}) guests.push_back(enter(who));
    const auto asked = std::chrono::steady_clock::now();
    // The first is passed on at once, so that the last's first waits.
    guests.front()->send("evt", {{"s", 2}});
    guests.front()->sync();
    for (const auto& asking : guests | std::views::drop(1)) asking->send("evt", {{"s", 2}});
    guests.back()->send("evt", {{"s", 2}});
    std::set<std::string> heard;
    std::vector<std::chrono::steady_clock::duration> waits;
    while (heard.size() < guests.size()) {
        const Message join = answering->receive().value();
        ASSERT_EQ(join.payload.value("s", 0), 2) << join;
        EXPECT_TRUE(heard.insert(join.payload.value("ox", "")).second) << join;
        waits.push_back(std::chrono::steady_clock::now() - asked);
    }
    EXPECT_GE(waits[1], std::chrono::seconds(1));
    EXPECT_GE(waits[2], std::chrono::seconds(2));
    EXPECT_LT(waits[2], std::chrono::seconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    expectSilence(*answering);
}

// The host answers each join and each leaving of a member with the member list, as the game does. However fast new
// accounts come, ask to join and leave, that keeps it well within its allowance.
TEST_F(RealTimeRelayTest, FreshAccountsComingAndGoingCannotGetTheHostDropped) {
    const auto answering = enter(host);
    // About as long as a full room's list.
    const Json list = {{"s", 3}, {"m", std::string(1200, 'x')}};
    int answers = 0;
    bool hostGone = true;
    std::jthread hosting([&] {
        std::set<std::string> members;
        for (std::optional<Message> heard; (heard = answering->receive());) {
            if (heard->channel == "emo") {
                hostGone = false;
                return;
            }
            const std::string sender = heard->payload.value("ox", "");
            const int code = heard->channel == "evt" ? heard->payload.value("s", 0) : 0;
            if ((code == 2 && members.insert(sender).second) || (code == 9 && members.erase(sender) > 0)) {
                answering->send("evt", list);
                ++answers;
            }
        }
    });
    const auto enterAnew = [&] {
        const Player joiner = player();
        for (int tries = 0; tries < 100; ++tries) {
            if (const Json reply = call(joiner, "/quest/check_room", {{"room", room}}); reply.value("stat", 0) == 200) {
                passes[joiner.id] = reply["r"]["rx"];
                return enter(joiner);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::unique_ptr<RelayPeer>();
    };
    for (int visit = 0; visit < 300; ++visit) {
        const auto visitor = enterAnew();
        ASSERT_TRUE(visitor) << "the room went after " << visit << " visits";
        visitor->send("evt", {{"s", 2}});
        visitor->sync();
    }
    enterAnew()->send("emo", {{"t", 1}});
    hosting.join();
    EXPECT_FALSE(hostGone);
    EXPECT_GT(answers, 0);
}

// An account holds one seat at a time: entering a room ends its seat in another, connection, pass and place alike,
// and the room that it left hears it go.
TEST_F(RelayTest, AnAccountHoldsOneSeatAtATime) {
    const auto hostOfFirst = enter(host);
    const auto inFirst = enter(guest);
    const std::string spare = ok(guest, "/quest/check_room", {{"room", room}})["r"]["rx"];
    const Player otherHost = player();
    const std::string second = makeRoom(otherHost);
    const auto hostOfSecond = enter(otherHost);

    passes[guest.id] = ok(guest, "/quest/check_room", {{"room", second}})["r"]["rx"];
    expectHeard(*hostOfFirst, dropped(guest));
    expectClosed(*inFirst);
    EXPECT_FALSE(RelayPeer(settings, spare, guest.id).authenticate());
    const auto inSecond = enter(guest);

    // A host that enters another room leaves its lobby, which goes with it.
    ok(otherHost, "/quest/check_room", {{"room", room}});
    expectHeard(*inSecond, dropped(otherHost));
    expectClosed(*hostOfSecond);
    EXPECT_EQ(statusOf(player(), "/quest/check_room", {{"room", second}}), 400);

    // The first room holds its host and the other host, and has a place for two more.
    admitGuest();
    admitGuest();
    EXPECT_EQ(statusOf(player(), "/quest/check_room", {{"room", room}}), 400);
    expectSilence(*hostOfFirst);
}

// Making a room is taking a seat too: the room that the account sat in hears it leave.
TEST_F(RelayTest, MakingARoomEndsTheSeatThatTheAccountHeld) {
    const auto hostPeer = enter(host);
    const auto inRoom = enter(guest);
    makeRoom(guest);
    expectHeard(*hostPeer, dropped(guest));
    expectClosed(*inRoom);
}

// Every seat of ten full rooms sends fifty messages a second, as small as a battle's reports; all reach the whole room
// in order, and no seat is dropped. It lasts long enough that what a seat may send at once cannot carry it alone: the
// rate must.
TEST_F(RealTimeRelayTest, CarriesTenFullRoomsAtFiftyMessagesASecondEach) {
    constexpr int kRooms = 10;
    static constexpr int kMessages = 600;
    constexpr auto kPace = std::chrono::milliseconds(20);
    std::vector<std::pair<Player, std::string>> seats = {{host, hostPass}, {guest, passes.at(guest.id)}};
    for (int added = 0; added < 2; ++added) {
        const Player joiner = admitGuest();
        seats.emplace_back(joiner, passes.at(joiner.id));
    }
    for (int made = 1; made < kRooms; ++made) {
        const Player owner = player();
        const std::string pass = makeRoom(owner);
        seats.emplace_back(owner, pass);
        for (int added = 0; added < 3; ++added) {
            const Player joiner = admitGuest(pass);
            seats.emplace_back(joiner, passes.at(joiner.id));
        }
    }
    std::vector<std::unique_ptr<RelayPeer>> peers;
    for (const auto& [who, pass] : seats) peers.push_back(enter(who));

    // Each seat waits for its own message to come back before the next, so that none reads ahead of the others.
    std::vector<std::map<std::string, int>> heard(peers.size());  // The next number from each sender.
    std::vector<int> surprises(peers.size());
    {
        std::vector<std::jthread> talkers;
        for (std::size_t seat = 0; seat < peers.size(); ++seat) {
            talkers.emplace_back([&, seat] {
                RelayPeer& peer = *peers[seat];
                const auto take = [&](const Message& message) {
                    const std::string sender = message.payload.value("ox", "");
                    if (message.channel != "act" || message.payload.value("n", -1) != heard[seat][sender]++)
                        ++surprises[seat];
                    return sender;
                };
                auto due = std::chrono::steady_clock::now();
                for (int number = 0; number < kMessages; ++number) {
                    peer.send("act", {{"s", 40}, {"n", number}});
                    while (const auto message = peer.receive()) {
                        if (take(*message) == seats[seat].first.id) break;
                    }
                    std::this_thread::sleep_until(due += kPace);
                }
                // The room's others may still be sending.
                const auto isDone = [&] {
                    return std::ranges::all_of(heard[seat],
                                               [](const auto& entry) { return entry.second == kMessages; });
                };
                while ((heard[seat].size() < 4 || !isDone()) && surprises[seat] == 0) {
                    if (const auto message = peer.receive())
                        take(*message);
                    else
                        break;
                }
            });
        }
    }
    for (std::size_t seat = 0; seat < peers.size(); ++seat) {
        SCOPED_TRACE(seats[seat].first.id);
        EXPECT_EQ(surprises[seat], 0);
        EXPECT_EQ(heard[seat].size(), 4u);
        for (const auto& [sender, next] : heard[seat]) EXPECT_EQ(next, kMessages) << sender;
    }
}
