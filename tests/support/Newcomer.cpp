/*
 * Plays the tutorial by looking at the screen: each move pairs a cue with an action, and the first
 * in the list whose cue shows is chosen. `carryOnUntil` drives the list, looks twice before it
 * acts on a new kind of move, and lets time pass after each turn. Progress is read from the screen
 * and the model, so beside `lastMove_` and `redraws` nothing is remembered between turns.
 */
#include "tests/support/Newcomer.h"

#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/quest/QuestGuestLayer.h"
#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/battle/result/ResultDrop.h"
#include "Classes/battle/result/ResultGuest.h"
#include "Classes/battle/result/ResultQuest.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/growth/fusion/ActionMixLayer.h"
#include "Classes/growth/fusion/BaseSelectLayer.h"
#include "Classes/growth/fusion/MixSelectLayer.h"
#include "Classes/growth/fusion/MobMixLayer.h"
#include "Classes/launch/LoginBonusLayer.h"
#include "Classes/launch/RegistNameLayer.h"
#include "Classes/launch/TalkLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/shop/gacha/ActionGachaLayer.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/list/MobListView.h"
#include "platform/widget/EditBox.h"
#include "tests/support/GrowthSteps.h"
#include "tests/support/QuestSteps.h"

namespace {

constexpr double kPause = 0.3;
/// The longest run of one move is the wait for the first download, or the guide's welcome.
constexpr int kMostRepeats = 300;
constexpr int kMostMoves = 10000;
/// No button lies here.
constexpr Vec2 kBlank{5, 5};
/// What the first quest's boss leaves.
constexpr const char* kMaterialIcon = "002/101.pvr.ccz";

// Takes the first owned creature whose unit number is negative; one with 0 or more does not count
// as spare.
const ZqObjMob* spareCreature() {
    const RefVector<ZqObjMob>& owned = *ZqData::getInstance()->mobs;
    const auto spare = std::ranges::find_if(owned, [](const ZqObjMob* mob) { return mob->getUnit() < 0; });
    if (spare == owned.end()) throw DriverError("the player has no creature to spare");
    return *spare;
}

// The panel's presence is not enough of a cue: it must also be in action mode, not waiting, and
// have children, or the command move would come up too early.
Query commandPanel() {
    return {"the command panel", [](const Node& node) {
                const auto* panel = dynamic_cast<const BattleInputLayer*>(&node);
                return panel && panel->getMode() == BattleInputLayer::Mode::Action && !panel->getWait() &&
                       !panel->getChildren().empty();
            }};
}

}  // namespace

// The moves over screens go first, as an alert can lie above a screen whose own cue still shows.
// The actions capture `this`, so the object must stay in place.
Newcomer::Newcomer(Player& player) : player_(player), moves_(movesOverScreens()) {
    std::ranges::move(movesInTheHub(), std::back_inserter(moves_));
}

std::vector<Newcomer::Move> Newcomer::movesOverScreens() {
    const auto tapOn = [this] { player_.tapAt(kBlank); };
    return {
        {"alert", Query::of<AlertView>(), [this] { answerAlert(); }},
        {"page", "とじる", [this] { tapIfShown("とじる"); }},
        {"name", Query::of<RegistNameLayer>(), [this] { enterName(); }},
        {"talk", Query::of<TalkLayer>(), tapOn},
        {"title", "900.005.png", [this] { player_.tapAt(Player::kMiddle); }},
        {"bonus", Query::of<LoginBonusLayer>(), tapOn},
        {"new-creature", Query::of<MobStatusLayer>(), tapOn},
        {"command", commandPanel(), [this] { tapIfShown("800.010.png"); }},
        {"result-guests", Query::of<ResultGuest>(), [this] { tapIfShown("確 認"); }},
        {"result-creatures", Query::of<ResultDrop>(), tapOn},
        {"result", Query::of<ResultQuest>(), tapOn},
        {"fusion-scene", Query::of<ActionMixLayer>(), tapOn},
        {"swipe", "700.006.png",
         [this] {
             player_.drag({375, 400}, {375, 700}, 0.1);
         }},
        {"draw", Query::of<ActionGachaLayer>(), tapOn},
    };
}

std::vector<Newcomer::Move> Newcomer::movesInTheHub() {
    const auto press = [this](std::string name, const Query& button) {
        // The query is copied into the action, because the move outlives the reference.
        return Move{std::move(name), button, [this, button] { tapIfShown(button); }};
    };
    const Query grid = Query::of<MobListView>();
    const Query fusion = Query::of<MobMixLayer>();
    // Order matters here too. A listed friend is pressed rather than `no-guest`, and once the
    // material's icon shows in the fusion screen, the start button is pressed rather than
    // `100.050.png`. `wait` matches any node, so it must stay last; it gives the search an answer
    // while nothing else is recognised.
    return {
        press("quest-mode", "シングル"),
        {"home", Query::of<HomeLayer>(), [this] { leaveHome(); }},
        {"unit", Query::of<QuestUnitSelectLayer>(), [this] { tapIfShown("スタート"); }},
        press("guest", Query("FRIEND").in(Query::of<QuestGuestLayer>())),
        press("no-guest", questSteps::kNoGuest),
        press("quest", questSteps::kFirstQuest),
        press("quest-group", questSteps::kFirstGroup),
        {"base", grid.in(Query::of<BaseSelectLayer>()),
         [this] { growthSteps::pickCreature(player_, ZqData::getInstance()->getSelectedUnitMob()->uniqId); }},
        {"material", grid.in(Query::of<MixSelectLayer>()), [this] { pickMaterial(); }},
        {"fusion-ready", Query(kMaterialIcon).in(fusion), [this] { tapIfShown("スタート"); }},
        press("fusion", Query("100.050.png").in(fusion)),
        press("creature-menu", "ヴァルノト強化"),
        press("trial", "お試しガチャ"),
        {"wait", {"anything", [](const Node&) { return true; }}, [] {}},
    };
}

void Newcomer::carryOnUntil(const std::string& what, const std::function<bool()>& condition) {
    for (int count = 0, repeats = 0; !condition(); ++count) {
        const Move& move = *std::ranges::find_if(moves_, [this](const Move& each) { return player_.sees(each.cue); });
        // A change of move sets `repeats` to 0, so 300 further turns of one move pass and the next
        // comes here: at 0.3 seconds a pause, that is about 90 seconds.
        if (++repeats > kMostRepeats || count > kMostMoves) {
            player_.waitUntil(fmt::format("{}, stuck at the move \"{}\"", what, move.name), condition, 0);
        }
        // `lastMove_` outlives the call, so a later `carryOnUntil` that meets the same move makes
        // it without a second look.
        if (std::exchange(lastMove_, move.name) == move.name) {
            move.make();
        } else {
            // A screen that has only just come is looked at once more, as a talk may be about to cover it.
            repeats = 0;
            if (onNewMove) onNewMove(move.name);
        }
        player_.wait(kPause);
    }
}

void Newcomer::answerAlert() {
    const std::string message = player_.find<AlertView>()->getMessage();
    // The count falls only when the message holds やり直す and not the first text. With `redraws` at
    // 1, the first such alert is declined and leaves 0, and the next is accepted.
    const bool declines = message.find("再開しますか") != std::string::npos ||
                          (message.find("やり直す") != std::string::npos && redraws-- > 0);
    player_.answer(message, !player_.sees("いいえ") ? "とじる" : declines ? "いいえ" : "はい");
}

void Newcomer::enterName() {
    player_.tap(Query::of<EditBox>());
    player_.type("とけい職人");
    player_.tap("決 定");
}

void Newcomer::leaveHome() {
    // Other stages tap nothing, so the move repeats until the stage or the screen changes.
    switch (Zq::getTutorialNo()) {
        case TutorialNo::Fusion: return player_.openMenu(Player::Menu::Creatures);
        case TutorialNo::Gacha: return player_.openMenu(Player::Menu::Gacha);
        case TutorialNo::Quest: return tapIfShown("101.001.png");
        default: return;
    }
}

void Newcomer::pickMaterial() {
    growthSteps::pickCreature(player_, spareCreature()->uniqId);
    player_.tap("セット");
    player_.settle();
}

void Newcomer::tapIfShown(const Query& query) {
    // Looks once and does not wait, since a cue may show before its button does; the next turn
    // looks again.
    if (const Node* node = player_.find(query)) player_.tapAt(centreOf(*node));
}
