#include "tools/bench/ServerLoad.h"

#include <future>
#include <latch>

#include "tests/support/TempDirectory.h"
#include "tests/support/WireClient.h"

namespace bench {
namespace {

using server::Json;

constexpr int kPlayers = 50;
constexpr int kRounds = 50;
constexpr int kFirstNewCreature = 4;
/// Unlike /tmp, this is never kept in memory, where a sync would cost nothing.
constexpr const char* kOnDisk = "/var/tmp";

std::vector<Cost> playRounds(const WireClient& wire, const std::string& token) {
    std::vector<Cost> waits;
    const auto call = [&](const std::string& path, Json request) {
        request["token"] = token;
        const Stopwatch watch;
        const Json reply = wire.post(path, std::move(request));
        waits.push_back(watch.read());
        if (reply.value("stat", 0) != server::http::kOk) throw std::runtime_error(path + " failed: " + reply.dump());
    };
    // The quest always drops one creature, and the draw gives another.
    for (int round = 0, creature = kFirstNewCreature; round < kRounds; ++round, creature += 2) {
        call("/quest/start_s", {{"quest", 1}, {"unit", 1}});
        call("/quest/result", {{"quest", 1}, {"parent", 1}});
        call("/gacha/start", {{"group", 1}, {"count", 1}});
        call("/mob/sell", {{"mobs", {creature, creature + 1}}});
    }
    return waits;
}

}  // namespace

std::vector<Cost> loadServer() {
    const TempDirectory scratch(kOnDisk);
    TestServer server(scratch.path());
    const WireClient wire(server);
    std::vector<std::string> tokens;
    while (tokens.size() < kPlayers) {
        tokens.push_back(server.makeAccount({.grant = {.rank = 50, .stamina = 999, .premium = 999}}).token);
    }

    std::latch allReady(kPlayers);
    std::vector<std::future<std::vector<Cost>>> players;
    for (const std::string& token : tokens) {
        players.push_back(std::async(std::launch::async, [&] {
            allReady.arrive_and_wait();
            return playRounds(wire, token);
        }));
    }
    std::vector<Cost> waits;
    for (auto& player : players) std::ranges::copy(player.get(), std::back_inserter(waits));
    return waits;
}

}  // namespace bench
