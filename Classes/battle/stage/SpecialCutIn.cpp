/*
 * Plays the cut-in as independent timelines, started together in the constructor on children of
 * one darkening layer. Band, card, figure and flash are kept in step by their waits alone, so a
 * changed duration in one has to be matched in the others. The streaks are made along the way by
 * callbacks in the band's sequence.
 */
#include "Classes/battle/stage/SpecialCutIn.h"

#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr int kFineStreaks = 20;
constexpr int kWideStreaks = 45;
constexpr int kStreakPictures = 12;

// Opacity is cleared before the action starts, so the node stays unseen through an opening wait.
// The node comes back in its own type for further settings such as scale and blend.
template <class T>
T* addHidden(Node* parent, T* node, const Place& place, const Action& action) {
    addNode(parent, node, place.anchor(0.5f, 0.5f));
    node->setOpacity(0);
    node->runAction(action);
    return node;
}

}  // namespace

SpecialCutIn* SpecialCutIn::create(const ZqObjMob& creature) {
    return createNode<SpecialCutIn>(creature);
}

SpecialCutIn::SpecialCutIn(const ZqObjMob& creature) : LayerColor({0, 0, 0, 0}) {
    setContentSize(designSize());
    // The fade of 0.2 seconds and the wait add up to kSeconds. The children's timelines are over
    // by 2.9 seconds, so the removal cuts none of them short.
    runAction(act::seq(
        act::fadeTo(0.2, 100), [] { ZqSound::playSE(Se::SpecialCutIn); }, act::wait(kSeconds - 0.2),
        act::removeSelf()));
    addBand();
    addCard(creature);
    addFigure(creature);
    addFlash();
}

void SpecialCutIn::addBand() {
    // Gives a callback that starts the repeats as a separate action on the layer, so the band's
    // sequence moves on at once while streaks keep coming: 20 at 0.08 seconds take 1.6 seconds, 45
    // at 0.02 take 0.9.
    const auto burst = [this](int count, double interval, void (SpecialCutIn::*add)()) {
        return
            [=, this] { runAction(act::repeat(act::seq([=, this] { (this->*add)(); }, act::wait(interval)), count)); };
    };
    LayerColor* band = LayerColor::create({0, 0, 0, 0}, {750, 1});
    band->setPlacedByCorner(false);
    // The band is one point high, so its vertical scale is its height: it opens to 100 by 0.6
    // seconds, widens to 220 from 1.4, and closes from 2.4 to 2.9.
    addHidden(this, band, at::centre().z(5),
              act::seq(act::wait(0.2), burst(kFineStreaks, 0.08, &SpecialCutIn::addFineStreak),
                       act::spawn(act::fadeIn(0.4), act::backOut(act::scaleTo(0.4, 1, 100))), act::wait(0.8),
                       burst(kWideStreaks, 0.02, &SpecialCutIn::addWideStreak), act::backOut(act::scaleTo(0.5, 1, 220)),
                       act::wait(0.5), act::spawn(act::fadeOut(0.5), act::backIn(act::scaleTo(0.5, 1, 0)))));
}

// The cover is flung aside and shows the icon beneath it.
void SpecialCutIn::addCard(const ZqObjMob& creature) {
    const Action swell = act::backOut(act::scaleTo(0.3, 1));
    // The icon has faded in by 0.8 seconds, just when the cover above it starts to fly off; an
    // earlier cover would bare an empty place.
    addHidden(this, MobIcon::makeIcon(&creature, MobIconOption::Plain), at::centre().z(9),
              act::seq(act::wait(0.7), act::fadeIn(0.1), swell, act::wait(0.3),
                       act::spawn(act::fadeOut(0.6), act::scaleTo(0.6, 0.8f)), act::removeSelf()));
    addHidden(this, MobIcon::makeCover(creature.master->rarity), at::centre().z(10),
              act::seq(act::wait(0.2), act::fadeIn(0.2), act::wait(0.4),
                       act::spawn(act::rotateBy(0.3, -90, 90), act::fadeOut(0.3), swell, act::moveBy(0.3, {200, 200})),
                       act::removeSelf()));
}

// Both pictures enter at 1.4 seconds, with the band's second widening. The figure moves from -100
// to 0, rests, and goes on to 100, while the larger afterimage runs the other way behind the band.
void SpecialCutIn::addFigure(const ZqObjMob& creature) {
    const Action sweep = act::moveBy(0.5, {100, 0});
    addHidden(this, MobIcon::makeImage(&creature), at::centre(-100, 70).z(20),
              act::seq(act::wait(1.4), act::spawn(act::fadeIn(0.3), act::backIn(sweep)), act::wait(0.5),
                       act::spawn(act::fadeOut(0.3), act::easeOut(sweep))));

    const Action counterSweep = act::moveBy(0.5, {-200, 0});
    Sprite* afterimage =
        addHidden(this, MobIcon::makeImage(&creature), at::centre(220, 230).z(2),
                  act::seq(act::wait(1.4), act::spawn(act::fadeTo(0.3, 230), act::easeOut(counterSweep)),
                           act::moveBy(0.5, {-40, 0}), act::spawn(act::fadeOut(0.3), act::easeIn(counterSweep))));
    afterimage->setScale(1.6f);
    afterimage->setBlend(Blend::Additive);
}

void SpecialCutIn::addFlash() {
    // Two bursts from one sprite. It is resized to 1.3 while fully transparent, so the jump is not
    // seen, and the second burst begins at 0.8 seconds, along with the cover's flight.
    Sprite* flash =
        addHidden(this, Sprite::create("100/102.png"), at::centre().z(40),
                  act::seq(act::wait(0.3), act::fadeTo(0.1, 150),
                           act::spawn(act::easeOut(act::scaleTo(0.3, 0.5f)), act::fadeOut(0.3)),
                           act::scaleTo(0.1, 1.3f), act::fadeTo(0.1, 120),
                           act::spawn(act::easeIn(act::scaleTo(0.3, 2)), act::fadeOut(0.3)), act::removeSelf()));
    flash->setScale(1.5f);
    flash->setBlend(Blend::Additive);
}

void SpecialCutIn::addFineStreak() {
    const Vec2 place{-100 - Random::real(0, 600), Random::real(-30, 30)};
    addStreak(place, Random::real(0.5f, 0.8f), 60)->setBlend(Blend::Additive);
}

void SpecialCutIn::addWideStreak() {
    const Vec2 place{-50 - Random::real(0, 500), Random::real(-100, 100)};
    addStreak(place, Random::real(0.6f, 1.3f), 300);
}

Sprite* SpecialCutIn::addStreak(Vec2 place, float scale, float run) {
    const std::string picture = fmt::format("100.000_{}.png", Random::between(1, kStreakPictures));
    // Added to the layer and not to the band, whose vertical stretch would distort it.
    Sprite* streak = addSprite(this, picture, at::centre(place.x, place.y, 1).z(6));
    streak->setOpacity(200);
    streak->setRotation(Random::real(0, 350));
    streak->setScale(scale);
    streak->runAction(act::spawn(act::easeIn(act::moveBy(0.2, {-run, 0})), act::rotateBy(0.2, 45),
                                 act::seq(act::wait(0.1), act::fadeOut(0.1))));
    return streak;
}
