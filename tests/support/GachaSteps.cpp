/*
 * Plays a gacha draw by touches: a swipe starts it, taps uncover the creatures, and one more tap
 * goes on from the grid. The steps lean on each other's end state, as both whole draws tap on
 * where the uncovering stops. The trial's draw halts at a question, which one of the two answers
 * then settles.
 */
#include "tests/support/GachaSteps.h"

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/shop/gacha/ActionGachaLayer.h"
#include "tests/support/Player.h"

namespace gachaSteps {
namespace {

constexpr const char* kTrialQuestion = "やり直すことが可能です";
/// No button of the cut-scene, the detail screen or an alert lies here.
constexpr Vec2 kBlank{10, 1320};

bool seesCover(const Player& player) {
    return player.sees({"a cover", [](const Node& node) { return captionOf(node).starts_with("003.20"); }});
}

// The layer is held by reference, so that its flag can still be read if it leaves the scene during
// the wait.
void awaitInput(Player& player) {
    const RefPtr<ActionGachaLayer> layer = player.waitFor<ActionGachaLayer>();
    player.waitUntil("the cut-scene to take touches", [&] { return !layer->busy; });
}

}  // namespace

void throwKey(Player& player) {
    player.waitFor("700.006.png");
    player.wait(0.7);
    player.drag({375, 400}, {375, 700}, 0.1);
}

int revealAll(Player& player) {
    player.waitFor("ガチャ結果");
    awaitInput(player);
    int details = 0;
    // One cover goes with each tap. A detail screen that opens must be gone before the next tap,
    // since the same blank spot closes it.
    while (seesCover(player)) {
        player.tapAt(kBlank);
        awaitInput(player);
        if (const RefPtr<MobStatusLayer> detail = player.find<MobStatusLayer>()) {
            ++details;
            player.waitUntil("the detail screen to take taps", [&] { return !detail->busy; });
            player.tapAt(kBlank);
            player.waitUntil("the detail screen to close", [&] { return !detail->isRunning(); });
        }
    }
    return details;
}

void watchDraw(Player& player) {
    throwKey(player);
    revealAll(player);
    player.tapAt(kBlank);
    player.waitUntilGone(Query::of<ActionGachaLayer>());
}

void drawTrial(Player& player) {
    player.waitFor("009/9999.pvr.ccz");
    player.tapAtUntil(kBlank, "the talk to end", [&] { return !player.find<TutorialLayer>(); });
    player.tap("お試しガチャ");
    throwKey(player);
    revealAll(player);
    reachTrialQuestion(player);
}

void reachTrialQuestion(Player& player) {
    player.tapAtUntil(kBlank, "the trial's question", [&] { return player.sees(kTrialQuestion); });
}

// Does not wait for the cut-scene to close, unlike the redraw, because a keep that fails leads
// back to the question.
void keepTrial(Player& player) {
    player.answer(kTrialQuestion, "はい");
}

void redrawTrial(Player& player) {
    player.answer(kTrialQuestion, "いいえ");
    player.waitUntilGone(Query::of<ActionGachaLayer>());
}

}  // namespace gachaSteps
