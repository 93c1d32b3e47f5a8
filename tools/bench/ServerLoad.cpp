#include "tools/bench/ServerLoad.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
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
/// Bare syncs are timed just before the load and as many just after, so that between them they meet the disk as it did.
constexpr int kSyncsEachSide = 1000;
/// SQLite's page, and the few that its log holds in a small commit.
constexpr std::size_t kPageBytes = 4096;
constexpr int kProbePages = 16;

/// Times bare commits of a small file in `directory`, as the server's SQLite makes them: in WAL mode with
/// synchronous=FULL, a commit writes pages into the log and calls fdatasync once on it. The log is written over in
/// place once it has been checkpointed, so the probe's pages are written once before the timing, and no sample pays for
/// allocating blocks.
void timeBareSyncs(const std::filesystem::path& directory, std::vector<Cost>& syncs) {
    const std::string path = directory / "sync-probe";
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw std::runtime_error(path + ": " + std::strerror(errno));
    const std::string page(kPageBytes, 'p');
    const auto commit = [&](int index) {
        const auto offset = static_cast<off_t>(index % kProbePages * kPageBytes);
        if (::pwrite(file, page.data(), page.size(), offset) == std::ssize(page) && ::fdatasync(file) == 0) return;
        const std::string failure = path + ": " + std::strerror(errno);
        ::close(file);
        throw std::runtime_error(failure);
    };
    for (int index = 0; index < kProbePages; ++index) commit(index);
    for (int index = 0; index < kSyncsEachSide; ++index) {
        const Stopwatch watch;
        commit(index);
        syncs.push_back(watch.read());
    }
    ::close(file);
    std::filesystem::remove(path);
}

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

ServerLoad loadServer() {
    const TempDirectory scratch(kOnDisk);
    TestServer server(scratch.path());
    const WireClient wire(server);
    std::vector<std::string> tokens;
    while (tokens.size() < kPlayers) {
        tokens.push_back(server.makeAccount({.grant = {.rank = 50, .stamina = 999, .premium = 999}}).token);
    }

    ServerLoad load;
    timeBareSyncs(scratch.path(), load.syncs);
    std::latch allReady(kPlayers);
    std::vector<std::future<std::vector<Cost>>> players;
    for (const std::string& token : tokens) {
        players.push_back(std::async(std::launch::async, [&] {
            allReady.arrive_and_wait();
            return playRounds(wire, token);
        }));
    }
    for (auto& player : players) std::ranges::copy(player.get(), std::back_inserter(load.waits));
    timeBareSyncs(scratch.path(), load.syncs);
    return load;
}

}  // namespace bench
