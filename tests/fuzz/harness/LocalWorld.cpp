/*
 * Runs the game server inside the process and hands it requests as plain function calls. The
 * constructor fixes the clock, dice and random bytes, makes the players, a listing and an open
 * room, then calls rewind(), which opens a database transaction at that point. A later rewind()
 * replaces the transaction and sets clock, dice and bytes again. post() does the client's share:
 * it fills in keys, signs, encodes and decodes.
 */
#include "tests/fuzz/harness/LocalWorld.h"

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <ctime>
#include <random>

#include "common/Growth.h"
#include "common/Paths.h"
#include "common/Wire.h"
#include "server/Json.h"
#include "server/Server.h"
#include "server/api/Gateway.h"
#include "server/game/Counters.h"
#include "server/game/World.h"
#include "tests/support/TempDirectory.h"

namespace {
std::minstd_rand secrets;
}

// Takes the place of libcrypto's, so that an input can name the room or the token that an earlier step has made.
extern "C" int RAND_bytes(unsigned char* bytes, int count) {
    std::generate_n(bytes, count, [] { return static_cast<unsigned char>(secrets() >> 8); });
    return 1;
}

namespace fuzz {
namespace {

using namespace server;

constexpr int kStartTime = 1894158000;

World::Paths pathsIn(const TempDirectory& directory) {
    const Options shipped;
    return {directory.path(), shipped.content, shipped.resources};
}

Credentials::Keys addPlayer(World& world, const std::string& id) {
    Account account = world.newAccount("テスター");
    account.id = id;
    account.rank = 20;
    account.money = 100'000;
    account.premium = 200;
    account.counters[counter::kTutorial] = 5;
    account.items = {{owned::SkillBook, 5}, {owned::Shard, 20}, {common::limitBreakItem(0), 4}};
    // Species and level, in the order of the ids in `owned`.
    const std::pair<int, int> creatures[] = {{1, 7}, {101, 1}, {13, 30}, {13, 1}, {13, 1}, {10, 1}, {10, 1}};
    // The order gives the ids: the first row becomes owned::Pupil, 4, and the last
    // owned::RareTwin, 10. A row put in between would shift the ids after it.
    for (const auto& [species, level] : creatures)
        account.adopt(Creature::born(world.tables.species.at(species), level));
    world.accounts.save(account);
    return world.credentials.issue(id);
}

}  // namespace

// Members are destroyed from the last up, so the transaction ends while the world's database still
// exists, and the directory goes after the world that uses it.
struct LocalWorld::State {
    TempDirectory directory;
    World world{common::Settings::load(Options().settings), pathsIn(directory)};
    Gateway gateway{world};
    std::map<Json, Credentials::Keys> players;
    std::optional<Database::Transaction> sinceRewind;
};

LocalWorld::LocalWorld() {
    spdlog::set_level(spdlog::level::err);
    secrets.seed();
    state_ = std::make_unique<State>();
    advanceTime(kStartTime - world().now());
    world().dice.seed(1);
    state_->players["hero"] = addPlayer(world(), kHeroId);
    state_->players["other"] = addPlayer(world(), kOtherId);
    world().friendships.ask(addPlayer(world(), kAskerId).account, kHeroId, kStartTime);
    post("/market/open", Json{{"token", "other"}, {"item", owned::Shard}, {"count", 10}, {"money", 100}}.dump());
    // The at() below throws when this reply holds no room, so a broken set-up shows here and not
    // in some later input.
    const Json made = Json::parse(post("/quest/make_room", R"({"token":"other","quest":1,"mob":1})"));
    post("/quest/open_room", Json{{"token", "other"}, {"room", made.at("r").at("rx")}}.dump());
    rewind();
}

LocalWorld::~LocalWorld() = default;

World& LocalWorld::world() {
    return state_->world;
}

void LocalWorld::rewind() {
    state_->sinceRewind.emplace(world().database);
    advanceTime(kStartTime - world().now());
    world().dice.seed(1);
    // Differs from the default seed, 1, that the constructor draws from, so new tokens and rooms
    // do not repeat the bytes of the set-up.
    secrets.seed(2);
}

void LocalWorld::advanceTime(int seconds) {
    world().switches.set(Switches::kClockOffset, world().switches.get(Switches::kClockOffset) + seconds);
}

std::string LocalWorld::post(const std::string& path, const std::string& request) {
    const common::Settings& settings = world().settings;
    // Text that does not parse gives a discarded value, not an exception. It is no object, so it
    // goes on unsigned and as it stands.
    Json body = Json::parse(request, nullptr, false);
    if (body.is_object()) {
        for (const auto& [name, keys] : state_->players) {
            if (body.value("token", Json()) == name) body["token"] = keys.token;
            if (body.value("code", Json()) == name) body["code"] = keys.code;
        }
        const Json token = body.value("token", Json());
        body["xxt"] = 0;
        // Comes after the names are replaced, since the signature covers the real token.
        body["xxm"] = common::requestSignature(settings, token.is_string() ? token.get<std::string>() : "", 0);
    }
    const std::string coded = common::encodeRequest(settings, body.is_object() ? body.dump() : request);
    return common::decodeResponse(settings, state_->gateway.answer({.isPost = true, .path = path, .body = coded}).body);
}

}  // namespace fuzz
