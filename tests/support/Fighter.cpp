/*
 * Plays a battle through the game's screen as a person would, by waiting for the command panel and
 * tapping on it. Most commands begin with `awaitTurn`, which also taps away the guide's talks, and
 * end once the panel has closed. Only the start of a quest bypasses the menus, by calling the
 * game's request directly. State is read from the running scene each time, as the battle may end
 * and its scene go away between two calls.
 */
#include "tests/support/Fighter.h"

#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/input/BattleMenuLayer.h"
#include "Classes/battle/input/BattleMobSelector.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/battle/ConvertValues.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/net/ZqHttp.h"
#include "platform/scene/Director.h"

namespace {

constexpr double kWholeBattle = 3600;
// The time the command panel is given to come in before it is tapped.
constexpr double kPanelEntry = 0.45;
constexpr Vec2 kAttackButton{375, 150};
// Indexed by skill slot, from 0 to 3.
constexpr Vec2 kSkillButtons[] = {{105, 260}, {645, 260}, {120, 90}, {630, 90}};

// Looks at direct children only and returns the first of the type. A null parent gives null, so
// callers can pass `battle()` without checking it.
template <class T>
T* childOf(const Node* parent) {
    if (!parent) return nullptr;
    for (Node* child : parent->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

}  // namespace

// Null whenever the running scene holds no battle.
BattleScene* Fighter::battle() const {
    return childOf<BattleScene>(Director::getInstance()->getRunningScene());
}

// Returns false if the server refuses the quest, and otherwise true once the battle is on screen.
bool Fighter::startQuest(int questId) {
    // The request below is given no quest, so mode and quest have to be set beforehand.
    ZqData::getInstance()->questMode = QuestMode::Single;
    ZqData::getInstance()->selectedQuest = ZqMaster::getInstance()->questTable->at(questId);
    bool refused = false;
    ZqApiQuest::startSingle(nullptr, [&](ApiStatus status, const auto& room, const auto& party, const auto& waves) {
        refused = !status.ok();
        if (refused) return;
        Director::getInstance()->replaceScene(BattleScene::createScene([&](BattleScene* scene) {
            scene->setRoom(room);
            scene->setMember(party);
            scene->setEnemy(waves);
        }));
    });
    // The callback refers to local variables, so this wait must last until it has run. A refusal
    // ends it as well, as no battle would follow.
    player_.waitUntil("the battle", [&] { return refused || battle(); });
    return !refused;
}

// Also true without a battle, so a false answer means that `battle()` can be used.
bool Fighter::isOver() const {
    return !battle() || battle()->isDecided() || battle()->getStep() == BattleStep::GameOver;
}

// Needs a battle, which is why callers ask `isOver` first. A panel that is waiting or still empty
// does not count as open.
bool Fighter::isPanelOpen() const {
    const BattleInputLayer* panel = battle()->getInputLayer();
    return panel->getMode() == BattleInputLayer::Mode::Action && !panel->getWait() && !panel->getChildren().empty();
}

// Waits for the condition while tapping away any talk that comes up. A talk ends the inner wait
// early, and the loop then starts again, so the condition is judged anew once the guide has
// finished.
void Fighter::waitThroughTalks(const std::string& what, const std::function<bool()>& condition) {
    const auto talking = [this] { return childOf<TutorialLayer>(battle()) != nullptr; };
    do {
        player_.tapAtUntil(Player::onBand({5, 5}), "the guide to finish", [&] { return !talking(); });
        player_.waitUntil(
            what, [&] { return talking() || condition(); }, kWholeBattle);
    } while (talking());
}

ZqObjMember* Fighter::awaitTurn() {
    const auto ready = [this] { return isOver() || isPanelOpen(); };
    // Noted before the wait, to tell a panel that was already open from one that has just
    // appeared.
    const bool wasReady = ready();
    waitThroughTalks("the command panel", ready);
    if (isOver()) return nullptr;
    // A panel that has just opened, or whose picture is not yet visible, is given time to come in.
    // One that was already there can be tapped at once.
    if (!wasReady || !player_.sees("800.010.png")) player_.wait(kPanelEntry);
    return battle()->getAttacker();
}

void Fighter::awaitStep(BattleStep step) {
    waitThroughTalks(fmt::format("battle step {}", static_cast<int>(step)),
                     [&] { return battle() && battle()->getStep() == step; });
}

void Fighter::aimAt(int place) {
    const ZqObjMember* attacker = awaitTurn();
    ZqObjEnemy* enemy = battle()->getStage()->enemies.at(place);
    player_.tapAt(centreOf(*battle()->getEnemyLayer()->viewOf(enemy)));
    // Returns only when the attacker really has the new target, so a following command hits the
    // right enemy.
    player_.waitUntil(
        "the target to change", [&] { return attacker->targetEnemy == enemy; }, 1);
}

// Without this wait, the next call could find the same panel still open and take it for a new
// turn.
void Fighter::expectCommandTaken() {
    player_.waitUntil(
        "the command to be taken", [this] { return !isPanelOpen(); }, 1);
}

void Fighter::attack() {
    if (!awaitTurn()) return;
    player_.tapAt(Player::onBand(kAttackButton));
    expectCommandTaken();
}

void Fighter::skill(int slot) {
    if (!awaitTurn()) return;
    player_.tapAt(Player::onBand(skillButton(slot)));
    expectCommandTaken();
}

void Fighter::skillOn(int slot, int place) {
    if (!awaitTurn()) return;
    player_.tapAt(Player::onBand(skillButton(slot)));
    player_.waitFor<BattleMobSelector>();
    player_.wait(0.25);
    // The members stand 184 apart: place 0 is at 97.5, place 1 at 281.5 and place 3 at 649.5.
    player_.tapAt(Player::onBand({97.5 + 184 * place, 727}));
    expectCommandTaken();
}

void Fighter::special() {
    if (!awaitTurn()) return;
    // Shares its button with the plain attack; only the length of the press tells them apart.
    player_.longTapAt(Player::onBand(kAttackButton));
    expectCommandTaken();
}

Vec2 Fighter::skillButton(int slot) {
    return kSkillButtons[slot];
}

// The condition is asked before each attack. On true the turn is still open for the caller to use,
// and false means that the battle ended first.
bool Fighter::attackUntil(const std::function<bool(ZqObjMember&)>& condition) {
    while (ZqObjMember* attacker = awaitTurn()) {
        if (condition(*attacker)) return true;
        attack();
    }
    return false;
}

void Fighter::switchAutoOn() {
    const Query menu = Query::of<BattleMenuLayer>();
    player_.tap("800.000.png");
    player_.tap(Query("ON").in(menu));
    player_.tap(Query("もどる").in(menu));
    // If a turn is already waiting for a command, it is given one by hand.
    if (!isOver() && isPanelOpen()) attack();
}

void Fighter::autoUntilResult() {
    if (!isOver()) switchAutoOn();
    awaitResult();
}

void Fighter::attackUntilResult() {
    // The condition is never met, so this attacks on every turn until the battle is over.
    attackUntil([](ZqObjMember&) { return false; });
    awaitResult();
}

void Fighter::awaitResult() {
    waitThroughTalks("the end of the battle", [this] {
        // `isOver` already holds once the battle is decided. This waits longer, until the
        // game-over step is reached and the battle no longer counts as decided, or the scene has
        // gone.
        return !battle() || (battle()->getStep() == BattleStep::GameOver && !battle()->isDecided());
    });
}

// Writes the battle's state as JSON, for comparing two moments or two battles. The enemies of all
// waves go into one list, in wave order.
std::string Fighter::describe() const {
    ValueVector waves;
    for (const ZqObjStageEnemy* wave : battle()->getEnemy()) {
        for (const ZqObjEnemy* enemy : wave->enemies) {
            ValueMap object = enemy->convertValue();
            object.erase("mt");  // Drawn anew whenever a wave appears.
            waves.emplace_back(object);
        }
    }
    return ZqHttp::encodeJSON({{"progress", battle()->getBattleData()->convertValue()},
                               {"party", convertValues(battle()->getMember())},
                               {"enemies", waves}});
}
