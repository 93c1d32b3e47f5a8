/*
 * Carries the state of one request from sign-in to reply. signIn() settles the account and keeps
 * two snapshots, one from before the counter work and one from after it. The report functions
 * compare the account with them to find what the client must be told, and undo() returns to the
 * later one. reportCounters() comes last, when the operation has succeeded or been undone.
 */
#include "server/api/Call.h"

#include <algorithm>

#include "server/Numbers.h"
#include "server/api/Blocks.h"
#include "server/game/Residents.h"

namespace server {
namespace {

/// What is no counter is passed over, not refused: the client would only send it again with every request.
std::map<int, int> carriedCounters(const Json& request) {
    std::map<int, int> counters;
    if (!request.contains("ds") || !request.at("ds").is_object()) return counters;
    for (const auto& [name, value] : request.at("ds").items()) {
        const std::optional<int> key = wholeNumber<int>(name);
        if (!key || !value.is_number_integer()) continue;
        // Clamped as a double before the cast, so a huge value becomes the maximum and -5 becomes
        // 0.
        counters[*key] = static_cast<int>(std::clamp<double>(value.get<double>(), 0, Account::kMaxBalance));
    }
    return counters;
}

/// The entries that differ, with 0 for one that is gone.
std::map<int, int> changes(const std::map<int, int>& before, const std::map<int, int>& after) {
    std::map<int, int> changed;
    // Both sides are walked, since an id that was removed appears only in the first and a new one
    // only in the second.
    for (const auto* side : {&before, &after}) {
        for (const auto& [id, count] : *side) {
            if (countOf(before, id) != countOf(after, id)) changed[id] = countOf(after, id);
        }
    }
    return changed;
}

}  // namespace

// The members are initialised in the order of their declaration: world comes first because tables
// and now are read through it. args refers to the request, which must outlive the call.
Call::Call(World& theWorld, const Json& request, bool mayVolunteerCounters)
    : world(theWorld),
      tables(world.tables),
      args(request),
      now(world.now()),
      talksCounters_(mayVolunteerCounters || request.contains("ds")),
      carried_(carriedCounters(request)) {}

void Call::signIn(Account player) {
    account = std::move(player);
    account.settleStamina(now);
    // Taken before the counters are touched, so that reportCounters() also reports what the turn
    // of the day and the server's own updates change.
    storedCounters_ = account.counters;
    if (talksCounters_) {
        counter::turnDay(account, now);
        // Runs before the friends are counted, so that the count includes any friendship it
        // changes.
        residents::answerRequests(world);
        updateServerCounters();
        for (const auto& [key, value] : carried_) counter::acceptFromClient(account, key, value);
    }
    // Taken last, so that undo() keeps the settled stamina and the accepted counters.
    before_ = account;
}

void Call::earn(counter::TutorialStep step) {
    // The step must be the very one that the request carries, and it only moves forward: a stored
    // 5 is not lowered to 3.
    if (countOf(carried_, counter::kTutorial) == step && countOf(account.counters, counter::kTutorial) < step) {
        account.counters[counter::kTutorial] = step;
    }
}

bool Call::repeats(counter::TutorialStep step) const {
    // Has to be asked before earn(), which makes this true for a first request as well.
    return countOf(carried_, counter::kTutorial) == step && countOf(account.counters, counter::kTutorial) == step;
}

void Call::updateServerCounters() {
    account.counters[counter::kRank] = account.rank;
    account.counters[counter::kFriends] = static_cast<int>(std::ranges::count_if(
        world.friendships.of(account.id), [](const auto& entry) { return entry.second == Relation::Friend; }));
}

void Call::reportChanges() {
    reply["u"] = block::player(account);
    if (const Stacks items = changes(before_.items, account.items); !items.empty()) reply["i"] = block::stacks(items);
    if (const Stacks skills = changes(before_.skills, account.skills); !skills.empty()) {
        reply["s"] = block::stacks(skills);
    }
    for (const Creature& creature : account.creatures) {
        // Relies on creature ids that rise, so that a new one lies above the last id of the
        // snapshot.
        if (creature.id > before_.lastCreatureId) reply["m"].push_back(block::creatureWithSkills(creature));
    }
}

void Call::reportChanges(const Creature& subject) {
    reportChanges();
    // Replaces the array that reportChanges() may have put under "m" with a single object.
    reply["m"] = block::creatureWithSkills(subject);
}

void Call::reportLastCatch() {
    reply["u"] = block::player(account);
    // All items, because the first run's changes are already in the snapshot and a comparison
    // would find none.
    reply["i"] = block::stacks(account.items);
    for (const Creature& creature : account.creatures) {
        if (std::ranges::count(account.lastCatch, creature.id) > 0) {
            reply["m"].push_back(block::creatureWithSkills(creature));
        }
    }
}

void Call::reportCounters() {
    if (!isSignedIn() || !talksCounters_) return;
    // Repeated here because the operation may have changed the rank or the friendships since
    // sign-in.
    updateServerCounters();
    for (const auto& [key, value] : changes(storedCounters_, account.counters))
        reply["ds"][std::to_string(key)] = value;
    // A carried counter is answered even when nothing changed, and with the stored value, which
    // may differ from the one sent.
    for (const auto& [key, value] : carried_) reply["ds"][std::to_string(key)] = countOf(account.counters, key);
}

void Call::undo() {
    account = before_;
    reply = Json::object();
}

}  // namespace server
