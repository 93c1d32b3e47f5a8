/*
 * Builds the plate from three groups of labels over one picture and keeps it in step with the
 * player record in ZqData, which it looks up afresh on each call. Creation adds the value labels
 * empty and fills them through refresh. From then on tickStamina both drives the countdown and
 * writes new stamina into the record. The rank ring and the stamina maximum are drawn once, at
 * creation, and refresh leaves them as they are.
 */
#include "Classes/ui/MainSceneHeader.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "platform/scene/ProgressBar.h"

namespace {

constexpr int kSecondsPerStamina = 300;
/// A full rank fills three quarters of the ring.
constexpr float kFullRingPercent = 75;

ZqObjUser& player() {
    return *ZqData::getInstance()->user;
}

TextStyle staminaStyle(float size, Align align, int outlineWidth) {
    return {.size = size, .align = align, .color = {250, 240, 200}, .outline = {{100, 90, 10, 255}, outlineWidth}};
}

}  // namespace

MainSceneHeader* MainSceneHeader::create(const Tap& onPremiumTap) {
    auto* header = createNode<MainSceneHeader>();
    header->setPicture("100.001.png");
    header->addPurse(onPremiumTap);
    header->addRank();
    header->addStamina();
    // Has to come after the three groups, since refresh writes through label pointers that are
    // null until those have run.
    header->refresh();
    return header;
}

void MainSceneHeader::addPurse(const Tap& onPremiumTap) {
    const TextStyle amount{.size = 23, .align = Align::Right};
    money_ = addLabel(this, "", amount, at::top(65, -65).z(10).tag(kMoney));
    premium_ = addLabel(this, "", amount, at::centre(65, -14).z(11).tag(kPremium));
    addButton(this, "100.006.png", onPremiumTap, at::centre(22, -14));
}

void MainSceneHeader::addRank() {
    addLabel(this, "RANK", {.size = 16, .outline = {{50, 50, 10, 255}, 2}, .numerals = true},
             at::centre(227, 45).z(15));
    rank_ =
        addLabel(this, "", {.size = 30, .color = {250, 240, 255}, .outline = {{60, 10, 60, 255}, 3}, .numerals = true},
                 at::centre(227, -3).z(15).tag(kRank));
    ProgressBar* ring = addNode(this, ProgressBar::create("100.005.png", ProgressBar::Type::Radial),
                                at::centre(227, 0).z(16).tag(kRankRing));
    ring->setOpacity(150);
    const int experience = player().rankExp;
    // The cast keeps the division from being a whole-number one, which would give 0 for any part
    // of a rank. With 50 of 200 points the ring stands at 0.25 * 75 = 18.75 percent.
    ring->setPercentage(static_cast<float>(experience) / player().getRankUpExp() * kFullRingPercent);
}

void MainSceneHeader::addStamina() {
    addLabel(this, "スタミナ", staminaStyle(22, Align::Center, 2), at::centre(-200, 46).z(12));
    stamina_ = addLabel(this, "", staminaStyle(42, Align::Right, 4), at::centre(-195, 10).z(12).tag(kStamina));
    addLabel(this, fmt::format("/{}", player().getMaxStamina()), staminaStyle(26, Align::Left, 4),
             at::centre(-193, 5).z(13).tag(kStaminaNote));
    const TextStyle clock{.size = 17,
                          .align = Align::Right,
                          .color = {250, 250, 250},
                          .outline = {{60, 60, 60, 255}, 2},
                          .numerals = true};
    countdown_ = addLabel(this, Zq::toTimeDigital(0), clock, at::centre(-120, -25).z(13).tag(kStaminaNote));
}

void MainSceneHeader::refresh() {
    const ZqObjUser& user = player();
    money_->setString(Zq::toMoney(user.money));
    premium_->setString(Zq::toMoney(user.premium));
    rank_->setString(fmt::format("{}", user.rank));
    stamina_->setString(fmt::format("{}", user.stamina));
}

// Grants at most one point per call. With staminaTime 1000, a call at 1100 shows 200 seconds left,
// and one at 1300 grants the point and shows 300 again. At full stamina the clock stands at zero
// and the record is left alone.
void MainSceneHeader::tickStamina() {
    ZqObjUser& user = player();
    const int now = Zq::getTimerNow();
    int remaining = 0;
    if (user.stamina < user.getMaxStamina()) {
        remaining = user.staminaTime + kSecondsPerStamina - now;
        if (remaining <= 0) {
            // The next point is counted from this moment, so the new start must be stored along
            // with the point; otherwise the following call would grant another at once.
            user.staminaTime = now;
            user.stamina += 1;
            // Checked again after the grant, because that point may have been the last one
            // missing, and then nothing is left to count down.
            remaining = user.stamina < user.getMaxStamina() ? kSecondsPerStamina : 0;
            refresh();
        }
    }
    countdown_->setString(Zq::toTimeDigital(remaining));
}
