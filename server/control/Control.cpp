/*
 * Runs commands given as lines of JSON, and spoils chosen HTTP replies on request. command() opens
 * a transaction and calls run(), which looks first in a table of functions on the World, then
 * among the commands for this object's own lists. intercept() shares those lists: it notes each
 * path, uses up faults that "fail" has queued, and keeps held replies until "releaseHeld" sends
 * them. The lists live in memory, so the transaction does not cover them.
 */
#include "server/control/Control.h"

#include <algorithm>
#include <utility>

#include "common/Growth.h"
#include "server/api/Gateway.h"
#include "server/game/Counters.h"
#include "server/game/Residents.h"
#include "server/game/World.h"
#include "server/storage/Documents.h"

namespace server {
namespace {

// Returns a copy whose stamina is brought up to date in memory; a caller that wants to keep it
// must save it.
Account namedAccount(World& world, const Json& id) {
    auto account = world.accounts.find(id);
    if (!account) throw std::runtime_error("no account has the id " + id.dump());
    account->settleStamina(world.now());
    return std::move(*account);
}

template <typename Table>
void requireId(const Table& table, int id) {
    if (!table.contains(id)) throw std::runtime_error("no row has the id " + std::to_string(id));
}

template <typename Table>
void setStacks(Stacks& stacks, const Stacks& counts, const Table& table) {
    // Counts replace what is there and are not added: {7: 3} leaves a stack of three, {7: 0}
    // erases it, and ids not named stay as they are.
    for (const auto& [id, count] : counts) {
        requireId(table, id);
        stacks[id] = count;
        if (count <= 0) stacks.erase(id);
    }
}

/// "numbers" holds members of the account's document, to be set.
void setNumbers(Account& account, const Json& numbers, int now) {
    // A round trip through JSON lets a command set a member by its name. update() replaces a named
    // member whole and leaves the rest.
    Json document = account;
    document.update(numbers);
    account = document.get<Account>();
    if (numbers.contains("stamina")) {
        // Recovery starts afresh here, or the next settleStamina() would add points for time
        // before the value was set.
        account.staminaTime = now;
    } else if (numbers.contains("rank")) {
        // staminaTime can stay old: full stamina does not recover, and spendStamina() restarts the
        // clock when it takes from a full bar.
        account.stamina = common::maxStamina(account.rank);
    }
}

// Works on a copy and saves at the end, so a throw on the way stores nothing. Creatures come
// before units, so a unit may name the new ids: with lastCreatureId at 4, two creatures become 5
// and 6.
Json grant(World& world, const Json& arguments) {
    Account account = namedAccount(world, arguments.at("account"));
    setNumbers(account, arguments.at("numbers"), world.now());
    Json added = Json::array();
    for (Creature creature : arguments.at("creatures").get<std::vector<Creature>>()) {
        requireId(world.tables.species, creature.species);
        if (creature.skills.empty())
            creature.skills = Creature::born(world.tables.species.at(creature.species), 1).skills;
        added.push_back(account.adopt(creature).id);
    }
    int index = 0;
    for (const Json& unit : arguments.at("units")) {
        if (unit.empty()) throw std::runtime_error("a unit cannot be empty");
        for (const Json& member : unit) account.creature(member);
        // Units are replaced from the first on: two given leave the third and later ones alone,
        // and at() throws when more are given than the account has.
        unit.get_to(account.units.at(index++));
    }
    setStacks(account.items, arguments.at("items"), world.tables.items);
    setStacks(account.skills, arguments.at("skills"), world.tables.skills);
    for (const auto& [key, value] : arguments.at("counters").get<std::map<int, int>>()) account.counters[key] = value;
    world.accounts.save(account);
    return added;
}

Json makeAccount(World& world, const Json& arguments) {
    Account account = world.newAccount(arguments.at("name"));
    const int step = arguments.at("tutorialStep");
    account.counters[counter::kTutorial] = step;
    // Step 3 leaves the trial open; 4 and 5 mark it as taken.
    account.trialTaken = step >= counter::TrialKept;
    if (!arguments.at("loginBonus")) account.bonusDay = account.day;
    if (arguments.at("residentFriends")) residents::welcome(world, account.id);
    world.accounts.save(account);
    const Credentials::Keys keys = world.credentials.issue(account.id);
    return {{"id", account.id}, {"code", keys.code}, {"token", keys.token}};
}

Json befriend(World& world, const Json& arguments) {
    const std::string from = namedAccount(world, arguments.at("from")).id;
    const std::string to = namedAccount(world, arguments.at("to")).id;
    world.friendships.part(from, to);
    world.friendships.ask(from, to, world.now());
    if (arguments.at("accepted")) world.friendships.accept(from, to);
    return nullptr;
}

int setSwitch(World& world, const char* name, int value) {
    world.switches.set(name, value);
    return value;
}

int addToSwitch(World& world, const char* name, int step) {
    return setSwitch(world, name, world.switches.get(name) + step);
}

using Command = Json (*)(World&, const Json&);
const std::map<std::string, Command> kWorldCommands = {
    {"makeAccount", makeAccount},
    {"grant", grant},
    {"befriend", befriend},
    {"account", [](World& world, const Json& a) -> Json { return namedAccount(world, a.at("account")); }},
    {"accounts", [](World& world, const Json&) -> Json { return world.accounts.players(); }},
    {"time", [](World& world, const Json&) -> Json { return world.now(); }},
    {"setTime",
     [](World& world, const Json& a) -> Json {
         // now() already contains the offset, so the difference is added to it. With a real time
         // of 1000 and an offset of 50, setting 2000 adds 950, and the offset becomes 1000.
         return addToSwitch(world, Switches::kClockOffset, a.at("time").get<int>() - world.now());
     }},
    {"advanceTime",
     [](World& world, const Json& a) -> Json { return addToSwitch(world, Switches::kClockOffset, a.at("seconds")); }},
    {"setSeed",
     [](World& world, const Json& a) -> Json {
         world.dice.seed(a.at("seed"));
         return nullptr;
     }},
    {"setMaintenance",
     [](World& world, const Json& a) -> Json { return setSwitch(world, Switches::kMaintenance, a.at("on") ? 1 : 0); }},
    {"setAppLevel",
     [](World& world, const Json& a) -> Json { return setSwitch(world, Switches::kAppLevel, a.at("level")); }},
    {"bumpRebootVersion",
     [](World& world, const Json&) -> Json { return addToSwitch(world, Switches::kRebootVersion, 1); }},
    {"bumpPatchVersion",
     [](World& world, const Json& a) -> Json {
         world.patches.announce(a.at("path"));
         return world.patches.version();
     }},
};

}  // namespace

std::string Control::command(const std::string& line) {
    try {
        const Json arguments = Json::parse(line);
        Database::Transaction transaction(world_.database);
        const Json answer = {{"result", run(arguments.at("do"), arguments)}};
        transaction.commit();
        // Bad UTF-8 is replaced, since a throw here would report an error for a command already
        // committed.
        return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& error) {
        return Json{{"error", error.what()}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

Json Control::run(const std::string& name, const Json& arguments) {
    if (const auto found = kWorldCommands.find(name); found != kWorldCommands.end()) {
        return found->second(world_, arguments);
    }
    if (name == "requests") return requests_;
    if (name == "clearRequests") {
        requests_.clear();
    } else if (name == "fail") {
        faults_.push_back({arguments.at("path"), arguments.at("kind"), arguments.at("status"), arguments.at("times")});
    } else if (name == "clearFaults") {
        faults_.clear();
    } else if (name == "releaseHeld") {
        // The list is emptied before the calls, so a reply held meanwhile goes into the new list
        // and not into the one being walked.
        for (const auto& release : std::exchange(heldReplies_, {})) release();
    } else {
        throw std::runtime_error("no command is called " + name);
    }
    return nullptr;
}

// Takes the first fault for the path that is not used up. With times at 2, two requests meet it
// and the third passes. The empty Fault matches no kind in intercept(), so the request is answered
// as usual.
Control::Fault Control::takeFault(const std::string& path) {
    const auto found = std::ranges::find_if(faults_, [&](const Fault& f) { return f.path == path && f.times != 0; });
    if (found == faults_.end()) return {};
    if (found->times > 0) --found->times;
    return *found;
}

void Control::intercept(const HttpRequest& request, const Respond& respond) {
    requests_.push_back(request.path);
    const Fault fault = takeFault(request.path);
    if (fault.kind == "refuse") return respond(gateway_.answer(request, fault.status));
    if (fault.kind == "httpError") return respond(HttpResponse{fault.status});
    if (fault.kind == "garble") return respond(HttpResponse{http::kOk, "Z2FyYmxlZA=="});
    if (fault.kind == "dropBefore") return respond(std::nullopt);

    // From here on the gateway has handled the request: "dropAfter" loses the reply to work
    // already done, where "dropBefore" returned without calling the gateway.
    HttpResponse response = gateway_.answer(request);
    if (fault.kind == "dropAfter") return respond(std::nullopt);
    if (fault.kind == "hold") return heldReplies_.push_back([respond, response] { respond(response); });
    respond(std::move(response));
}

}  // namespace server
