/*
 * Builds a short banner from pictures and the stage number on entering the scene, then removes
 * itself with its children. The timelines of letters, ring and number run side by side, so their
 * lengths have to fit within the one wait that ends the banner.
 */
#include "Classes/battle/stage/BattleStageup.h"

#include "Classes/ui/Widgets.h"

namespace {

// As long as the longest timeline, the ring's: 1.1 + 0.4 + 1.1 + 0.3 = 2.9 seconds. A shorter wait
// would cut its exit off.
constexpr float kBannerSeconds = 2.9f;

void reveal(Node* node, const Action& action) {
    node->setOpacity(0);
    node->runAction(action);
}

}  // namespace

BattleStageup* BattleStageup::create() {
    return createNode<BattleStageup>();
}

void BattleStageup::onEnter() {
    Layer::onEnter();
    setContentSize(designSize());
    setCascadeOpacityEnabled(true);
    addLetters();
    addNumber();
    runAction(act::seq(act::wait(kBannerSeconds), act::removeSelf()));
}

// They arrive one after another and leave together.
void BattleStageup::addLetters() {
    const auto addLetter = [this](const char* picture, const Place& place, Vec2 slide, float delay) {
        // The delay is taken off the pause again, so a letter starts to leave at delay + 0.5 +
        // (1.9 - delay) = 2.4 seconds. The reversed slide takes it back to where it started.
        reveal(addSprite(this, picture, place),
               act::seq(act::wait(delay), act::spawn(act::fadeIn(0.3), act::easeOut(act::moveBy(0.5, slide))),
                        act::wait(1.9 - delay), act::spawn(act::fadeOut(0.3), act::backIn(act::moveBy(0.3, -slide)))));
    };
    addLetter("800.500.png", at::centre(-230, 180).z(10), {40, -20}, 0);
    addLetter("800.501.png", at::centre(-130, 99).z(9), {30, 20}, 0.2f);
    addLetter("800.502.png", at::centre(-55, 105).z(11), {10, 30}, 0.4f);
    addLetter("800.503.png", at::centre(20, 90).z(9), {-10, 30}, 0.6f);
    addLetter("800.504.png", at::centre(90, 130).z(11), {-20, 20}, 0.8f);
}

void BattleStageup::addNumber() {
    const Action vanish = act::spawn(act::fadeOut(0.3), act::backIn(act::scaleTo(0.3, 0)));
    reveal(addSprite(this, "800.505.png", at::centre(190, 150).z(2)),
           act::seq(act::wait(1), act::fadeIn(0.3), act::wait(1.1), vanish));

    Sprite* ring = addSprite(this, "800.506.png", at::centre(190, 150).z(3));
    // The endless turn is an action of its own, since a sequence would never get past it.
    ring->runAction(act::forever(act::rotateBy(1, 15)));
    reveal(ring, act::seq(act::wait(1.1), act::fadeIn(0.4), act::wait(1.1), vanish));

    reveal(addLabel(this, std::to_string(stageIndex + 1), {.size = 110, .outline = {{140, 190, 210, 240}, 5}},
                    at::centre(185, 150).z(30)),
           act::seq(act::wait(1.2), act::fadeIn(0.2), act::wait(1), act::fadeOut(0.3)));
}
