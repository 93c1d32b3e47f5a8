/*
 * Answers the calls that list and open notices and that list and claim missions. A mission is a
 * row of steps, and the account keeps only how many of them were claimed, so that one number picks
 * the current step both for the list and for a claim. Opening and claiming first record the fact
 * in the account, then hand over the present or reward, then report the changes.
 */
#include "server/api/Blocks.h"
#include "server/api/Call.h"
#include "server/api/Operation.h"

namespace server {
namespace {

/// A step's id on the wire is its mission's id times this, plus its place.
constexpr int kStepIdScale = 100;

void getNotices(Call& call) {
    call.reply["f"] = block::notices(call.account, call.tables);
}

void openNotice(Call& call) {
    const Notice& notice = requireRow(call.tables.notices, call.args.number("id"));
    // The set takes an id only once, so opening the same notice again gives no second present.
    const bool isFirstTime = call.account.openedNotices.insert(notice.id).second;
    if (isFirstTime && notice.present) call.account.receive(*notice.present, call.tables);
    call.reportChanges();
}

/// Null when the player has claimed them all.
const Mission::Step* currentStep(const Account& account, const Mission& mission) {
    // The count of claimed steps is also the index of the next: with 2 of 3 claimed it is
    // steps[2].
    const int claimed = countOf(account.missionSteps, mission.id);
    return claimed < std::ssize(mission.steps) ? &mission.steps[claimed] : nullptr;
}

void getMissions(Call& call) {
    Json& list = call.reply["mi"] = Json::array();
    for (const auto& [id, mission] : call.tables.missions) {
        const Mission::Step* step = currentStep(call.account, mission);
        if (!step) continue;
        // Mission 7 with 2 steps claimed gets the id 702. A mission of more than 100 steps would
        // run into the ids of the mission numbered one higher.
        list.push_back({{"g", id},
                        {"i", id * kStepIdScale + countOf(call.account.missionSteps, id)},
                        {"t", step->text},
                        {"c", mission.showsProgress ? "1" : "0"},
                        {"k", mission.counter},
                        {"v", step->target},
                        {"r", block::reward(step->reward, call.tables)}});
    }
}

void claimMission(Call& call) {
    const Mission& mission = requireRow(call.tables.missions, call.args.number("gid"));
    const Mission::Step* step = currentStep(call.account, mission);
    require(step && countOf(call.account.counters, mission.counter) >= step->target, "the mission is not achieved");
    // The step points into the tables, not the account, so the reward given next is still that of
    // the step just claimed, while the list sent at the end shows the one after it.
    ++call.account.missionSteps[mission.id];
    call.account.receive(step->reward, call.tables);
    call.reportChanges();
    getMissions(call);
}

}  // namespace

std::vector<Operation> rewardOperations() {
    return {{"/info/get", getNotices},
            {"/info/open", openNotice},
            {"/mission/get", getMissions},
            {"/mission/clear", claimMission}};
}

}  // namespace server
