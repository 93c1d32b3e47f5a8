/*
 * Scatters six sparkles from one point on entering, each with its own random flight, and then
 * removes the node together with them.
 */
#include "Classes/ui/TapEffect.h"

namespace {

constexpr int kSparkles = 6;

}  // namespace

TapEffect* TapEffect::create(Vec2 position) {
    auto* effect = createNode<TapEffect>();
    effect->setPosition(position);
    return effect;
}

void TapEffect::onEnter() {
    Node::onEnter();
    const int firstPicture = Random::between(1, 6);
    // The pictures are six in a row: a first picture of 3 uses 3 to 8.
    for (int i = 0; i < kSparkles; ++i) addSparkle(firstPicture + i);
    // Longer than any sparkle lives, which is at most 0.35 seconds of flight and 0.2 of fading.
    runAction(act::seq(act::wait(0.6), act::removeSelf()));
}

void TapEffect::addSparkle(int picture) {
    Sprite* sparkle = Sprite::create(fmt::format("100.000_{}.png", picture));
    if (!sparkle) return;
    // One number sets both size and spin: 0.5 gives a scale of 0.85 and no turn, and more gives a
    // larger sparkle that turns the other way than a small one.
    const float vigour = Random::real();
    const Vec2 flight{Random::real(-90, 90), Random::real(-90, 90)};
    const float seconds = Random::real(0.2f, 0.35f);
    addChild(sparkle, 1);
    sparkle->setOpacity(0);
    sparkle->setBlend(Blend::Additive);
    sparkle->setScale(vigour * 0.7f + 0.5f);
    sparkle->runAction(act::seq(act::spawn(act::fadeIn(0.1), act::easeOut(act::moveBy(seconds, flight)),
                                           act::easeOut(act::rotateBy(seconds, vigour * 600 - 300))),
                                act::fadeOut(0.2)));
}
