/*
 * Plays the over-clock animation and announces its result. startSpecup starts the parts together,
 * and each waits for its own moment, so the time constants are what keeps them in step. The owner
 * supplies both creatures and is held weakly: without it nothing is drawn, and a tap just closes
 * the scene.
 */
#include "Classes/growth/specup/ActionSpecupLayer.h"

#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

// Seconds from the start.
constexpr double kLeapTime = 1.5;
// Halfway through the leap, which runs from 1.5 to 2.0, so the flash is already swelling when the
// two meet.
constexpr double kFlashTime = 1.75;
// The flash shrinks from 2.35 to 2.65, so the result starts to show while it still covers the
// centre.
constexpr double kGlowTime = 2.55;

}  // namespace

void ActionSpecupLayer::onEnterTrasitionModal(float /*delay*/) {
    beginTimeline([this] { startSpecup(); });
}

void ActionSpecupLayer::onTap() {
    if (!owner_) return onExitTrasition();
    const ZqObjMob& base = *owner_->getBaseMob();
    tell(SpecupMobLayer::kTitle,
         fmt::format("オーバークロックが\n成功しました！\n\n{}オーバークロック >> {}\n", growth::nameLine(base),
                     base.specUpCount),
         [this] {
             // The owner may have gone while the message was open, so the weak pointer is tested
             // again.
             if (owner_) owner_->finishSpecUp();
             onExitTrasition();
         });
}

void ActionSpecupLayer::startSpecup() {
    if (!owner_) return;
    addDimmer(this, 150, 1);
    // Both leaps end at the same point: (-250, 0) plus (250, -100) and (250, -200) plus (-250,
    // 100) give (0, -100). The opposite heights send one over and the other under. They land
    // together, so only the first carries the landing sound.
    addLeaper(owner_->getBaseMob(), at::centre(-250, 0).z(10), 0.2, {250, -100}, 150, sound(Se::Flash));
    addLeaper(owner_->getMob(), at::centre(250, -200).z(9), 0.5, {-250, 100}, -150, {});
    addFlash();
    addResult();
}

void ActionSpecupLayer::addLeaper(const ZqObjMob* creature, const Place& place, double entry, Vec2 leap, float height,
                                  const Action& onLanding) {
    constexpr double kAppearSeconds = 0.4;
    Sprite* picture = addUnseen(MobIcon::makeImage(creature), place, 0.8f);
    const Action appear = act::spawn(act::fadeIn(kAppearSeconds), act::bounceOut(act::scaleTo(kAppearSeconds, 0.9f)));
    const Action jump = act::spawn(act::easeIn(act::jumpBy(0.5, leap, height, 1)), act::scaleTo(0.5, 0.65f));
    // The wait makes up for different entries, so both jump at 1.5: 0.2 + 0.4 + 0.9 for the base
    // and 0.5 + 0.4 + 0.6 for the material. An entry later than 1.1 would make it negative.
    picture->runAction(act::seq(act::wait(entry), sound(Se::Absorb), appear,
                                act::wait(kLeapTime - entry - kAppearSeconds), jump, onLanding, act::fadeOut(0.1),
                                act::removeSelf()));
}

void ActionSpecupLayer::addFlash() {
    Sprite* flash = addFlare(at::centre().z(21), 0.3f, 0);
    // A spawn lasts as long as its longest part, here the 0.6 seconds of the turn, so the
    // shrinking starts at 2.35.
    const Action swell = act::spawn(act::fadeIn(0.2), act::scaleTo(0.4, 2), act::backIn(act::rotateBy(0.6, 180)));
    const Action shrink = act::spawn(act::fadeOut(0.3), act::scaleTo(0.3, 0.2f), act::backIn(act::rotateBy(0.3, -180)));
    flash->runAction(act::seq(act::wait(kFlashTime), swell, shrink, act::removeSelf()));
}

void ActionSpecupLayer::addResult() {
    Sprite* icon = addUnseen(MobIcon::makeIcon(owner_->getBaseMob(), MobIconOption::FullSize), at::centre().z(10));
    icon->runAction(act::seq(
        act::wait(kGlowTime), [this] { glow(); }, act::fadeIn(0.3), [this] { showBanners(); }));
}

void ActionSpecupLayer::glow() {
    // The halo lies behind the icon, at z 8 against 10, while the ring bursts in front of it at 30
    // and removes itself.
    addHalo(at::centre().z(8), 1)->runAction(shine(0.3f, 128));
    Sprite* burst = addRing(at::centre().z(30), 1.8f, 0);
    burst->runAction(act::seq(act::spawn(act::fadeTo(0.3, 100), act::backOut(act::scaleTo(0.3, 1.7f))),
                              act::spawn(act::fadeOut(0.2), act::scaleTo(0.2, 3)), act::removeSelf()));
}

void ActionSpecupLayer::showBanners() {
    // Taps count from here on, so the announcement can't come before the result is visible, at
    // about 2.85 seconds.
    busy = false;
    ZqSound::playSE(Se::Success);
    runAction(landStamps(addSuccessStamps(250)));
}
