#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "common/Paths.h"
#include "common/Wire.h"
#include "server/Files.h"
#include "server/api/Gateway.h"
#include "server/game/World.h"
#include "tests/server/ServerTest.h"
#include "tests/support/RelayPeer.h"

namespace {

using namespace std::chrono_literals;

/// A loopback connection worked byte by byte.
class Link final {
public:
    explicit Link(int port) : descriptor_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
        EXPECT_EQ(::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~Link() { ::close(descriptor_); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    void send(const std::string& bytes) const { ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Whether the server has closed it by now. What it sent before is read and lost.
    bool closed() const {
        pollfd ready{descriptor_, POLLIN, 0};
        char bytes[4096];
        while (::poll(&ready, 1, 0) > 0) {
            if (::recv(descriptor_, bytes, sizeof bytes, MSG_DONTWAIT) <= 0) return true;
        }
        return false;
    }

    /// The status line of the response, or nothing when none came within a minute.
    std::string statusLine() const {
        std::string response;
        char bytes[4096];
        pollfd ready{descriptor_, POLLIN, 0};
        while (response.find("\r\n") == std::string::npos && ::poll(&ready, 1, 60'000) > 0) {
            const ssize_t count = ::recv(descriptor_, bytes, sizeof bytes, 0);
            if (count <= 0) break;
            response.append(bytes, count);
        }
        return response.substr(0, response.find("\r\n"));
    }

    /// All that the server sends until it closes, or what came before a minute went by with nothing.
    std::string response() const {
        std::string response;
        char bytes[4096];
        pollfd ready{descriptor_, POLLIN, 0};
        while (::poll(&ready, 1, 60'000) > 0) {
            const ssize_t count = ::recv(descriptor_, bytes, sizeof bytes, 0);
            if (count <= 0) break;
            response.append(bytes, count);
        }
        return response;
    }

private:
    int descriptor_;
};

/// Honest first requests on each port, the upgrade's as a socket.io client sends it.
const std::string kPageRequest = "GET /resouce/html?page=6eff9e920ef6cf7209648e6e8dbb89e8 HTTP/1.1\r\n\r\n";
const std::string kLookupRequest = "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n";
const std::string kUpgradeRequest =
    "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: localhost\r\nConnection: Upgrade\r\n"
    "Upgrade: websocket\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
/// A whole head whose body never comes, or on the battle port a WebSocket that never takes a seat.
const std::string kHeadWithoutBody = "POST /auth/start HTTP/1.1\r\nContent-Length: 1000\r\n\r\n";
const std::string kLookupWithoutBody = "POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\n";

const std::string& onlyTheHead(int port, const TestServer& server) {
    if (port == server.apiPort()) return kHeadWithoutBody;
    return port == server.lookupPort() ? kLookupWithoutBody : kUpgradeRequest;
}

class ServiceTest : public ServerTest {
protected:
    /// Runs a second server that is expected to give up, and returns what it said.
    std::string failureToStart(const std::filesystem::path& data, int port) const {
        const auto log = directory / "second.log";
        const int result = std::system(fmt::format("'{}/bin/varnoth-server' --control --data '{}' --api-port {} "
                                                   "--lookup-port 0 --battle-port 0 </dev/null >'{}' 2>&1",
                                                   common::buildDirectory().string(), data.string(), port, log.string())
                                           .c_str());
        EXPECT_EQ(WEXITSTATUS(result), EXIT_FAILURE);
        return server::readFile(log).value();
    }
};

// A draw changes two things at once, so one done by half would show.
TEST_F(ServiceTest, KilledMidRequestItKeepsAllThatItAcknowledgedAndNothingByHalf) {
    constexpr int kPremium = 100'000;
    std::vector<Player> players;
    for (int i = 0; i < 3; ++i) players.push_back(player({.premium = kPremium}));
    std::vector<int> drawn(players.size());

    for (int round = 0; round < 6; ++round) {
        std::atomic<int> answered = 0;
        std::vector<std::future<int>> clients;
        for (const Player& each : players) {
            clients.push_back(std::async(std::launch::async, [&] {
                int acknowledged = 0;
                for (; statusOf(each, "/gacha/start", {{"group", 1}, {"count", 1}}) == 200; ++answered) ++acknowledged;
                return acknowledged;
            }));
        }
        const auto stillDrawing = [&] {
            return clients[0].wait_for(std::chrono::microseconds(300)) != std::future_status::ready;
        };
        while (answered < 5 + round && stillDrawing()) continue;
        server.kill();
        for (auto& client : clients) client.wait();
        server.restart();

        EXPECT_GE(answered, 5);
        for (size_t i = 0; i < players.size(); ++i) {
            const auto state = stateOf(players[i]);
            const int acknowledged = drawn[i] + clients[i].get();
            drawn[i] = static_cast<int>(state.creatures.size()) - 3;
            EXPECT_GE(drawn[i], acknowledged);
            EXPECT_LE(drawn[i], acknowledged + 1);
            EXPECT_EQ(state.premium, kPremium - 5 * drawn[i]);
        }
    }
}

TEST_F(ServiceTest, APortInUseOrADamagedDatabaseIsAClearErrorAndLosesNothing) {
    EXPECT_NE(failureToStart(directory / "second", server.apiPort()).find("cannot listen"), std::string::npos);

    server.stop();
    const auto file = directory / "varnoth.db";
    std::string bytes = server::readFile(file).value();
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, 'x');
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_NE(failureToStart(directory.path(), 0).find("varnoth.db"), std::string::npos);
    EXPECT_EQ(server::readFile(file), bytes);
}

TEST_F(ServiceTest, WhatIsNoProperRequestGetsNowhere) {
    const Player hero = player();
    EXPECT_EQ(statusOf(hero, "/item/get", {{"xxm", common::requestSignature(settings, "", 3)}}), 403);
    EXPECT_EQ(statusOf({.token = hero.code}, "/item/get"), 400);
    EXPECT_EQ(wire.post("/item/get", Json::object())["stat"], 400);
    for (const std::string& text : {std::string(), std::string("{\"token\":"), std::string(40'000, '[')}) {
        const auto response = wire.http("POST", "/item/get", common::encodeRequest(settings, text));
        EXPECT_EQ(Json::parse(common::decodeResponse(settings, response.body))["stat"], 403);
    }
    EXPECT_EQ(wire.http("POST", "/item/get", std::string(70'000, 'A')).status, 413);
    EXPECT_EQ(wire.http("POST", "/control", R"({"do":"time"})").status, 404);
    for (const std::string page : {"layout", "terms.html", "../tables/rules.json", ""}) {
        EXPECT_EQ(wire.http("GET", "/resouce/html?page=" + page).status, 404) << page;
    }
    EXPECT_EQ(wire.http("GET", "/resouce/html?page=6eff9e920ef6cf7209648e6e8dbb89e8").status, 200);
}

// A client that sends all before it reads must still hear why it was turned away, so the answer may not be cut off
// by a reset while the rest of its request is on the way. What is too large or is no HTTP each has its status.
TEST_F(ServiceTest, ARefusedRequestHearsWhyBeforeTheLinkCloses) {
    const std::string head = "POST /item/get HTTP/1.1\r\n";
    const auto sized = [&](std::size_t bytes) {
        return fmt::format("{}Content-Length: {}\r\n\r\n{}", head, bytes, std::string(bytes, 'A'));
    };
    std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    for (int chunk = 0; chunk < 11; ++chunk) chunked += fmt::format("100000\r\n{}\r\n", std::string(0x100000, 'A'));
    chunked += "0\r\n\r\n";
    std::string manyHeaders = head;
    for (int line = 0; line < 1000; ++line) manyHeaders += "X-Padding: aaaa\r\n";
    const std::tuple<const char*, std::string, int> cases[] = {
        {"one header of 64 KiB", head + "X-Padding: " + std::string(64 * 1024, 'a') + "\r\n\r\n", 431},
        {"a thousand headers", manyHeaders + "\r\n", 431},
        {"a body a little over the limit", sized(70'000), 413},
        {"a body over 10 MB", sized(10 * 1024 * 1024 + 1), 413},
        {"a chunked body that grows past 10 MB", chunked, 413},
        {"no request line", "\r\n\r\n", 400},
        {"a method with a space in it", "PO ST /item/get HTTP/1.1\r\n\r\n", 400},
        {"a length that is no number", head + "Content-Length: ten\r\n\r\n", 400},
        {"two lengths that differ", head + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nAA", 400},
        {"a chunk whose size is no number", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
    };
    for (const auto& [what, request, status] : cases) EXPECT_EQ(wire.exchange(request).status, status) << what;
    EXPECT_EQ(wire.post("/item/get", Json::object())["stat"], 400) << "the server goes on";
}

// Every head is written by hand. ./play knows the server by its name.
TEST_F(ServiceTest, EachResponseHeadGivesItsStatusTypeAndLengthAndNamesTheServer) {
    const std::string head = "POST /item/get HTTP/1.1\r\n";
    const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
        {"a page", kPageRequest, "200 OK", "text/html; charset=utf-8"},
        {"nothing there", "GET /nothing HTTP/1.1\r\n\r\n", "404 Not Found", "text/plain"},
        {"a body over the limit", fmt::format("{}Content-Length: 70000\r\n\r\n{}", head, std::string(70'000, 'A')),
         "413 Payload Too Large", "text/plain"},
        {"a header of 64 KiB", head + "X-Padding: " + std::string(64 * 1024, 'a') + "\r\n\r\n",
         "431 Request Header Fields Too Large", "text/plain"},
    };
    for (const auto& [what, request, status, type] : cases) {
        const Link link(server.apiPort());
        link.send(request);
        const std::string response = link.response();
        const auto end = response.find("\r\n\r\n");
        ASSERT_NE(end, std::string::npos) << what;
        const std::string body = response.substr(end + 4);
        EXPECT_EQ(response.substr(0, end + 4),
                  fmt::format("HTTP/1.1 {}\r\nContent-Type: {}\r\nServer: varnoth-server\r\nConnection: close\r\n"
                              "Content-Length: {}\r\n\r\n",
                              status, type, body.size()))
            << what;
        EXPECT_EQ(body.empty(), !status.starts_with("200")) << what;
    }
}

// A connection holds a file until it closes, so one that sends nothing, or its head a byte at a time, may not hold it
// for long; a head sent in pieces over a second is still answered.
TEST_F(ServiceTest, AConnectionThatDoesNotSendItsHeadWithinSecondsIsClosedOnEveryPort) {
    const std::tuple<const char*, int, std::string, std::string> ports[] = {
        {"the API", server.apiPort(), kPageRequest, "HTTP/1.1 200 OK"},
        {"the lookup", server.lookupPort(), kLookupRequest, "HTTP/1.1 200 OK"},
        {"the battle port", server.battlePort(), kUpgradeRequest, "HTTP/1.1 101 Switching Protocols"},
    };
    std::vector<std::unique_ptr<Link>> slow;
    for (const auto& [port, number, request, answer] : ports) {
        slow.push_back(std::make_unique<Link>(number));
        slow.back()->send(request.substr(0, request.size() / 2));
    }
    std::this_thread::sleep_for(1s);
    for (std::size_t i = 0; i < slow.size(); ++i) {
        const auto& [port, number, request, answer] = ports[i];
        slow[i]->send(request.substr(request.size() / 2));
        EXPECT_EQ(slow[i]->statusLine(), answer) << port;
    }

    enum Sends { Nothing, HalfAHead, AByteAtATime, OnlyTheHead };
    struct Silent {
        const char* port;
        Sends sends;
        std::unique_ptr<Link> link;
    };
    std::vector<Silent> silent;
    for (const auto& [port, number, request, answer] : ports) {
        for (const Sends sends : {Nothing, HalfAHead, AByteAtATime, OnlyTheHead}) {
            silent.push_back({port, sends, std::make_unique<Link>(number)});
            if (sends == HalfAHead) silent.back().link->send(request.substr(0, request.size() / 2));
            if (sends == OnlyTheHead) silent.back().link->send(onlyTheHead(number, server));
        }
    }

    // Well under the time that an honest request's body or a WebSocket's heartbeat may take.
    const auto deadline = std::chrono::steady_clock::now() + 12s;
    std::erase_if(silent, [](const Silent& each) { return each.link->closed(); });
    for (std::size_t sent = 0; !silent.empty() && std::chrono::steady_clock::now() < deadline; ++sent) {
        for (const Silent& each : silent) {
            if (each.sends == AByteAtATime) each.link->send(sent == 0 ? "GET / HTTP/1.1\r\nX-Padding: " : "a");
        }
        std::this_thread::sleep_for(200ms);
        std::erase_if(silent, [](const Silent& each) { return each.link->closed(); });
    }
    constexpr const char* kWhatWasSent[] = {"nothing", "half a head", "a head a byte at a time",
                                            "only its head, or never took a seat"};
    for (const Silent& each : silent) ADD_FAILURE() << each.port << " keeps one that sent " << kWhatWasSent[each.sends];
}

/// A server that may open few files, so that a few hundred connections bring it to its limit.
class CrowdedServiceTest : public ServerTest {
protected:
    static constexpr int kFileLimit = 256;
    static constexpr int kIdlePerPort = 100;
    /// What the server keeps from its connections at the least.
    static constexpr int kFilesInReserve = 64;

    CrowdedServiceTest() : ServerTest(TestServer::RelayRate::SteppedClock, kFileLimit) {}
};

// Idle connections from anywhere must not keep honest players out, nor take the files that the database and the
// downloads need. A WebSocket with a seat is in use, however quiet.
TEST_F(CrowdedServiceTest, NearItsFileLimitItClosesTheIdlestConnectionsAndServesTheRest) {
    const Player hero = player();
    const std::string room = ok(hero, "/quest/make_room", {{"quest", 1}, {"mob", 1}})["r"]["rx"];
    ok(hero, "/quest/open_room", {{"room", room}});
    RelayPeer seat(settings, room, hero.id);
    ASSERT_TRUE(seat.authenticate());
    const std::pair<const char*, int> ports[] = {
        {"the API", server.apiPort()}, {"the lookup", server.lookupPort()}, {"the battle port", server.battlePort()}};
    // The battle port's are the newest. Half of each port's send a whole head and no more: an API request without its
    // body, or an upgrade to a WebSocket that never takes a seat.
    std::vector<std::pair<const char*, std::unique_ptr<Link>>> idle;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [port, number] : ports) {
        for (int count = 0; count < kIdlePerPort; ++count) {
            idle.emplace_back(port, std::make_unique<Link>(number));
            if (count % 2 == 1) idle.back().second->send(onlyTheHead(number, server));
        }
    }

    const Json started = call(hero, "/auth/start", Json::object());
    EXPECT_EQ(started.value("stat", 0), 200) << "a call that writes to the database: " << started.dump();
    // The server closes the oldest as it takes each new one; this side sees a close a moment later.
    std::map<std::string, int> held;
    const auto count = [&] {
        held.clear();
        for (const auto& [port, link] : idle) held[port] += link->closed() ? 0 : 1;
        return held["the API"] + held["the lookup"] + held["the battle port"];
    };
    for (const auto settled = std::chrono::steady_clock::now() + 2s;
         count() > kFileLimit - kFilesInReserve && std::chrono::steady_clock::now() < settled;) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LE(count(), kFileLimit - kFilesInReserve) << "files are kept for the server's own work";
    // Which were shed shows only while the newest are within their deadline: a slow machine may take longer to open
    // them all, and then the deadline, not the shedding, has closed them.
    if (std::chrono::steady_clock::now() - start < 4s) {
        EXPECT_GT(held["the battle port"], 0);
        EXPECT_LT(held["the API"], held["the battle port"]);
    }

    const std::string file = "002/1.pvr.ccz";
    const auto download = wire.http("POST", "/resouce/get_master",
                                    wire.signedBody({{"file", common::resourceFileDigest(settings, file)},
                                                     {"solt", 7},
                                                     {"mkey", common::resourceKeyDigest(settings, file, 7)}}));
    EXPECT_EQ(download.status, 200);
    EXPECT_EQ(download.body, server::readFile(common::buildDirectory() / "resources" / file));
    EXPECT_EQ(wire.exchange(kPageRequest).status, 200);
    EXPECT_EQ(WireClient(server, server.lookupPort()).exchange(kLookupRequest).status, 200);
    RelayPeer newcomer(settings, "", "");
    for (RelayPeer* peer : {&seat, &newcomer}) {
        peer->sendFrame(common::SocketIoPacket{.type = common::SocketIoPacket::Type::Connect}.encode());
        const auto answer = peer->receivePacket();
        EXPECT_EQ(answer ? answer->type : common::SocketIoPacket::Type::Close, common::SocketIoPacket::Type::Connect);
    }

    const std::string log = server::readFile(directory / "server.log").value();
    const std::string shedding = "the idlest are closed";
    EXPECT_NE(log.find(shedding), std::string::npos);
    EXPECT_EQ(log.find(shedding), log.rfind(shedding)) << "once, not for each connection";
    EXPECT_EQ(log.find("none is idle"), std::string::npos) << "none was turned away";
}

// Connections are shed in the order in which they were accepted, which in a crowd is not the order of their
// requests: one that has begun its request outlasts those that came after it and sent nothing.
TEST_F(CrowdedServiceTest, ARequestThatHasBegunOutlastsTheSilentOnesAfterIt) {
    std::vector<std::unique_ptr<Link>> silent;
    for (int count = 0; count < kFileLimit; ++count) silent.push_back(std::make_unique<Link>(server.apiPort()));
    const Link begun(server.apiPort());
    begun.send(kPageRequest.substr(0, kPageRequest.size() / 2));
    for (int count = 0; count < kFileLimit; ++count) silent.push_back(std::make_unique<Link>(server.apiPort()));
    // Only as many as the files leave room for are open, once the server has come to the last.
    const auto isOpen = [](const std::unique_ptr<Link>& link) { return !link->closed(); };
    for (const auto settled = std::chrono::steady_clock::now() + 2s;
         std::ranges::count_if(silent, isOpen) >= kFileLimit - kFilesInReserve &&
         std::chrono::steady_clock::now() < settled;) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_LT(std::ranges::count_if(silent, isOpen), kFileLimit - kFilesInReserve);
    begun.send(kPageRequest.substr(kPageRequest.size() / 2));
    EXPECT_EQ(begun.statusLine(), "HTTP/1.1 200 OK");
}

// A seat is never closed to make room, and accounts cost nothing, so seats may hold only half of the connections:
// requests keep the rest however many lobbies one client opens.
TEST_F(CrowdedServiceTest, SeatsLeaveHalfOfTheConnectionsToRequests) {
    constexpr int kRoom = kFileLimit - kFilesInReserve;
    std::vector<std::unique_ptr<RelayPeer>> seats;
    int refused = 0;
    for (int count = 0; count < kRoom; ++count) {
        const Player owner = player();
        const std::string room = ok(owner, "/quest/make_room", {{"quest", 1}, {"mob", 1}})["r"]["rx"];
        auto seat = std::make_unique<RelayPeer>(settings, room, owner.id);
        seat->authenticate() ? seats.push_back(std::move(seat)) : void(++refused);
    }
    EXPECT_GT(refused, 0);
    EXPECT_LE(seats.size(), kRoom / 2);

    std::vector<std::unique_ptr<Link>> together;
    for (int count = 0; count < 20; ++count) together.push_back(std::make_unique<Link>(server.apiPort()));
    for (const auto& link : together) link->send(kPageRequest);
    for (const auto& link : together) EXPECT_EQ(link->statusLine(), "HTTP/1.1 200 OK");
    using Type = common::SocketIoPacket::Type;
    for (RelayPeer* seat : {seats.front().get(), seats.back().get()}) {
        seat->sendFrame(common::SocketIoPacket{.type = Type::Connect}.encode());
        auto answer = seat->receivePacket();
        // The first may have been asked for a sign of life meanwhile.
        for (; answer && answer->type == Type::Ping; answer = seat->receivePacket()) {
            seat->sendFrame(common::SocketIoPacket{.type = Type::Pong}.encode());
        }
        EXPECT_EQ(answer ? answer->type : Type::Close, Type::Connect) << "the seats that were taken are kept";
    }
}

TEST_F(ServiceTest, MaintenanceStopsOperationsAndVersionsAreAnnounced) {
    const Player hero = player({.premium = 5});
    server.setMaintenance(true);
    EXPECT_EQ(call(hero, "/shop/ex_box", {{"count", 1}})["ss"]["m"], "1");
    EXPECT_EQ(stateOf(hero).premium, 5);
    server.setMaintenance(false);
    server.bumpRebootVersion();
    server.setAppLevel(3);
    server.bumpPatchVersion("010/banner.pvr.ccz");

    Json patch = ok(hero, "/resouce/get_patch", {{"ver", 0}});
    patch["ss"].erase("t");
    EXPECT_EQ(patch,
              Json::parse(R"({"stat":200,"l":["010/banner.pvr.ccz"],"v":1,"ss":{"m":"0","r":"1","b":1,"a":3}})"));
    EXPECT_TRUE(ok(hero, "/resouce/get_patch", {{"ver", 1}})["l"].empty());
}

TEST_F(ServiceTest, EachFaultRunsTheOperationOrNotAsItSays) {
    using enum TestServer::Fault;
    for (const auto& [fault, status, runs] : {std::tuple{Refuse, 311, false},
                                              {HttpError, 0, false},
                                              {Garble, 0, false},
                                              {DropBefore, 0, false},
                                              {DropAfter, 0, true},
                                              {Hold, 200, true}}) {
        const Player hero = player({.premium = 5});
        server.clearRequests();
        server.fail("/shop/ex_box", fault, 311);
        auto reply = std::async(std::launch::async, [&] { return statusOf(hero, "/shop/ex_box", {{"count", 1}}); });
        while (server.requestCount("/shop/ex_box") == 0) std::this_thread::yield();
        EXPECT_EQ(stateOf(hero).premium, runs ? 0 : 5);
        server.releaseHeld();
        EXPECT_EQ(reply.get(), status);
    }
}

TEST_F(ServiceTest, AForkedChildCanRestartAndControlTheServer) {
    const Player hero = player();
    const pid_t child = ::fork();
    if (child == 0) {
        server.kill();
        server.restart();
        server.grant(hero.id, {.money = 77});
        std::_Exit(EXIT_SUCCESS);
    }
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(ok(hero, "/auth/start")["u"]["m"], 77);
    server.stop();
    EXPECT_EQ(statusOf(hero, "/auth/start"), 0);
}

TEST_F(ServiceTest, AFileIsServedByItsDigestsAndAChangedOneMakesAPatch) {
    const server::World::Paths paths{directory / "other", common::sourceDirectory() / "content",
                                     directory / "resources"};
    const std::string path = "006/spark.ssbp";
    const std::string bytes("a\0b", 3);
    std::filesystem::create_directories(paths.resources / "006");
    std::ofstream(paths.resources / path) << "an older one";
    EXPECT_EQ(server::World(settings, paths).patches.version(), 0);
    std::ofstream(paths.resources / path) << bytes;
    EXPECT_EQ(server::World(settings, paths).patches.changedSince(0), std::vector{path});

    server::World world(settings, paths);
    EXPECT_EQ(world.patches.version(), 1);
    server::Gateway gateway(world);
    const auto download = [&](const std::string& file, int keyTime) {
        return gateway.answer({true, "/resouce/get_master", "",
                               wire.signedBody({{"file", common::resourceFileDigest(settings, file)},
                                                {"solt", 7},
                                                {"mkey", common::resourceKeyDigest(settings, file, keyTime)}})});
    };
    EXPECT_EQ(download(path, 7).body, bytes);
    EXPECT_EQ(download(path, 8).status, 403);
    EXPECT_EQ(download("../varnoth.db", 7).status, 404);
}

}  // namespace

// The server remembers the accounts that it has read and written; what it reads must still be what is stored.
TEST_F(ServiceTest, AnAccountReadsAsWhatIsStoredAfterAnUndoneSaveOrAChangeFromElsewhere) {
    const server::World::Paths paths{directory / "other", common::sourceDirectory() / "content",
                                     directory / "resources"};
    std::filesystem::create_directories(paths.resources);
    server::World world(settings, paths);
    server::Account account{.id = "70", .name = "テスター", .money = 10};
    world.accounts.save(account);
    EXPECT_EQ(world.accounts.get("70").money, 10);
    {
        const server::Database::Transaction undone(world.database);
        account.money = 20;
        world.accounts.save(account);
        EXPECT_EQ(world.accounts.get("70").money, 20);
    }
    EXPECT_EQ(world.accounts.get("70").money, 10);
    world.database.run("UPDATE accounts SET state = json_set(state, '$.money', 30) WHERE id = '70'");
    EXPECT_EQ(world.accounts.get("70").money, 30);
}

// Every request reads the switches, which the server remembers; what it reads must still be what is stored.
TEST_F(ServiceTest, ASwitchReadsAsWhatIsStoredAfterAnUndoneSet) {
    using server::Switches;
    const auto file = directory / "switches.db";
    {
        server::Database database(file);
        Switches switches(database);
        switches.set(Switches::kAppLevel, 2);
        {
            const server::Database::Transaction outer(database);
            {
                const server::Database::Transaction undone(database);
                switches.set(Switches::kAppLevel, 3);
                switches.set(Switches::kMaintenance, 1);
                EXPECT_EQ(switches.get(Switches::kAppLevel), 3);
            }
            EXPECT_EQ(switches.get(Switches::kAppLevel), 2);
            EXPECT_EQ(switches.get(Switches::kMaintenance), 0);
        }
        server::Database::Transaction kept(database);
        switches.set(Switches::kRebootVersion, 4);
        kept.commit();
    }
    server::Database database(file);
    Switches switches(database);
    EXPECT_EQ(switches.get(Switches::kAppLevel), 2);
    EXPECT_EQ(switches.get(Switches::kRebootVersion), 4);
    EXPECT_EQ(switches.get(Switches::kMaintenance), 0);
}

// Friendships, the residents' answers and the newest patch are remembered too; an undone transaction may bring back
// what they saw go.
TEST_F(ServiceTest, FriendsResidentsAnswersAndPatchesCountAsStoredAfterAnUndoneTransaction) {
    using server::Relation;
    server::Database database(directory / "remembered.db");
    server::Friendships friendships(database);
    server::Patches patches(database);
    patches.announce("a.png");
    friendships.ask("1", "9", 100);
    friendships.acceptAllUpTo("9", 99);
    EXPECT_EQ(friendships.between("1", "9"), Relation::AskedByMe) << "too soon";
    {
        const server::Database::Transaction undone(database);
        friendships.acceptAllUpTo("9", 100);
        EXPECT_EQ(friendships.between("1", "9"), Relation::Friend);
        friendships.acceptAllUpTo("9", 100);
        patches.announce("b.png");
        EXPECT_EQ(patches.version(), 2);
    }
    EXPECT_EQ(patches.version(), 1);
    EXPECT_EQ(friendships.between("1", "9"), Relation::AskedByMe);
    friendships.acceptAllUpTo("9", 150);
    EXPECT_EQ(friendships.between("1", "9"), Relation::Friend) << "the undone answer is given again";
    // Each change is seen, though what it touches was read and remembered just before it.
    friendships.acceptAllUpTo("9", 160);
    EXPECT_EQ(friendships.between("3", "9"), Relation::None);
    friendships.ask("3", "9", 200);
    EXPECT_EQ(friendships.between("3", "9"), Relation::AskedByMe);
    EXPECT_EQ(friendships.between("9", "3"), Relation::AskedMe);
    friendships.acceptAllUpTo("9", 199);
    EXPECT_EQ(friendships.between("3", "9"), Relation::AskedByMe);
    friendships.acceptAllUpTo("9", 200);
    EXPECT_EQ(friendships.between("3", "9"), Relation::Friend) << "the new request's time is known";
    friendships.ask("4", "9", 300);
    EXPECT_EQ(friendships.between("4", "9"), Relation::AskedByMe);
    friendships.accept("4", "9");
    EXPECT_EQ(friendships.between("4", "9"), Relation::Friend);
    EXPECT_EQ(friendships.between("9", "4"), Relation::Friend);
    EXPECT_EQ(friendships.between("3", "9"), Relation::Friend);
    friendships.part("9", "3");
    EXPECT_EQ(friendships.between("9", "3"), Relation::None);
    EXPECT_EQ(friendships.between("3", "9"), Relation::None);
    EXPECT_EQ(friendships.between("9", "4"), Relation::Friend);
}
