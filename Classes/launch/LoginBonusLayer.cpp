/*
 * Shows today's login reward on a wheel and reports back through `doneCallback`. onEnter() builds
 * the wheel one slot short of today and starts a timed sequence that turns it, lets today's icon
 * fly off and reveals the reward in large. Taps are locked until that sequence ends; then one tap
 * opens the announcement, whose OK leads to finish(). The bonus and the callback must be set
 * before the layer is added.
 */
#include "Classes/launch/LoginBonusLayer.h"

#include <cmath>
#include <numbers>

#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/RewardView.h"
#include "Classes/ui/Widgets.h"
#include "Classes/ui/icon/DropIcon.h"

namespace {

constexpr float kSlotDegrees = 30;
constexpr int kSlots = 12;
constexpr float kWheelRadius = 290;
constexpr float kWheelY = 100;

}  // namespace

void LoginBonusLayer::onEnter() {
    Layer::onEnter();
    setContentSize(designSize());
    if (!todaysReward()) {
        // Calls back before leaving the parent, since the removal may destroy this object.
        finish();
        return removeFromParent();
    }
    ZqSound::fadeInBGM(Bgm::Lounge, 1.0f);
    Sprite* background = addSprite(this, "100/013.png", at::centre().z(z::Background).tag(tag::Background));
    background->setColor({210, 210, 210});
    fadeIn(background);
    Sprite* heading = addSprite(this, "100.042.png", at::centre(0, 390).z(9));
    heading->setScale(1.2f);
    fadeIn(heading, 0.3f);
    turnWheel(addWheel());
    addTouchListener({.swallow = true, .ended = [this](const Touch&) { onTap(); }});
}

// The day counts from 0, so 4 means the fifth reward. A missing bonus, a day outside the list or
// an empty entry gives null, and then nothing is shown.
ZqObjDrop* LoginBonusLayer::todaysReward() const {
    if (!bonus) return nullptr;
    const int today = bonus->dayCount;
    return today >= 0 && today < std::ssize(bonus->drops) ? bonus->drops[today].get() : nullptr;
}

Node* LoginBonusLayer::addWheel() {
    Node* wheel = addNode(this, Node::create(), at::centre(0, kWheelY).z(z::Content).tag(tag::Content));
    wheel->setCascadeOpacityEnabled(true);
    const int today = bonus->dayCount;
    for (int day = 0; day < std::ssize(bonus->drops); ++day) {
        const float degrees = kSlotDegrees * static_cast<float>(day);
        // Measured from the top of the wheel: day 0 sits at (0, 290) and day 3, at 90 degrees, at
        // (290, 0).
        const float angle = degrees * std::numbers::pi_v<float> / 180;
        Sprite* icon =
            addNode(wheel, DropIcon::makeIcon(bonus->drops[day]),
                    at::centre(kWheelRadius * std::sin(angle), kWheelRadius * std::cos(angle)).z(1).tag(day));
        if (!icon) continue;
        icon->setScale(0.85f);
        icon->setRotation(degrees);
        // Rewards of earlier days keep their colours. Today's is dimmed as well, until turnWheel()
        // tints it white.
        if (day >= today) icon->setColor({130, 130, 130});
        addLabel(icon, fmt::format("{}日目", day + 1),
                 {.size = 32, .color = {250, 240, 200}, .outline = {{90, 80, 20, 250}, 5}}, at::top().z(100));
    }
    // With today at 3 the wheel starts at -60 degrees and turns to -90, which brings slot 3
    // upright to the top. Day 0 starts from slot 11, at -330, and ends at -360.
    const int yesterday = today == 0 ? kSlots - 1 : today - 1;
    wheel->setRotation(-kSlotDegrees * static_cast<float>(yesterday));
    wheel->setOpacity(0);
    return wheel;
}

void LoginBonusLayer::turnWheel(Node* wheel) {
    const Action flyOff = act::spawn(act::tintTo(0.5, kWhite), act::backIn(act::scaleTo(0.6, 2)), act::fadeOut(0.7));
    Node* todaysIcon = wheel->getChildByTag(bonus->dayCount);
    // The reveal comes 3.1 seconds in and taps are accepted 2.5 seconds later. Without an icon for
    // today the sequence waits for 0.7 seconds, the length of the flight, so the timing stays the
    // same.
    wheel->runAction(act::seq(
        act::fadeIn(0.3), act::wait(1), act::backOut(act::rotateBy(0.6, -kSlotDegrees)),
        [] { ZqSound::playSE(Se::Hop); }, act::wait(0.5),
        todaysIcon ? act::on(todaysIcon, flyOff) : act::wait(flyOff.duration()), [this] { reveal(); }, act::wait(2.5),
        [this] { tapLocked = false; }));
}

void LoginBonusLayer::reveal() {
    // The dimmer at 30 covers the wheel; the light at 39, the icon at 40 and the caption at 50
    // stand above it.
    addDimmer(this, 120, tag::None, 0.4f)->setLocalZOrder(30);
    if (Sprite* icon = addNode(this, DropIcon::makeIcon(todaysReward()), at::centre(0, kWheelY).z(40))) {
        icon->setScale(3.5f);
        icon->runAction(act::easeOut(act::scaleTo(0.5, 1)));
        fadeIn(icon, 0.5f);
    }

    Sprite* caption = addSprite(this, "100.043.png", at::centre(0, 300).z(50));
    caption->runAction(act::easeOut(act::moveBy(0.8, {0, -50})));
    fadeIn(caption, 0.8f);
    ZqSound::playSE(Se::Sparkle);

    Sprite* light = addSprite(this, "100/101.png", at::centre(0, kWheelY).z(39));
    light->setScale(1.4f);
    light->setOpacity(0);
    light->runAction(act::spawn(act::fadeTo(1, 128), act::forever(act::rotateBy(10, 180))));
}

void LoginBonusLayer::onTap() {
    // The first tap that gets through locks again, so the announcement opens once and finish() is
    // not called twice.
    if (std::exchange(tapLocked, true)) return;
    RewardView* alert = RewardView::create(todaysReward());
    alert->setTitle(fmt::format("ログイン {}日目", static_cast<int>(bonus->dayCount) + 1));
    alert->okCallback = [this] { Zq::SetTimeOut(this, 0.3f, [this] { finish(); }); };
    addChild(alert, z::Alert);
}

void LoginBonusLayer::finish() const {
    if (doneCallback) doneCallback();
}
