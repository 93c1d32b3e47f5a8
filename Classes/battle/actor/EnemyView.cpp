/*
 * Draws one enemy and plays its motions, while the ZqObjEnemy that it holds keeps the state. The
 * picture and the bar frame are separate children, so the picture can hop or lunge while the
 * gauges stay still. HP is read from the enemy at each redraw, so it has to be committed before
 * actionHpBar; the turn count is passed in instead. Picture motions are mostly relative moves that
 * cancel out, which is why a reaction that is cut short must be put back to rest by hand.
 */
#include "Classes/battle/actor/EnemyView.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/model/Element.h"
#include "Classes/model/ZqSound.h"
#include "platform/scene/ProgressBar.h"

namespace {

/// The reactions that an attack animation can ask for. Any other is a high hop.
namespace Reaction {
enum : int { ShortHop = 2, ShakeSideways = 3, ShakeUpright = 4 };
}  // namespace Reaction

constexpr int kMarkerTag = 120;
// Inclusive: exactly 30 percent already shows the danger colour.
constexpr float kDangerPercent = 30;
constexpr float kDigitPitch = 62;

const char* barPicture(const ZqObjEnemy& enemy) {
    return enemy.isBoss() ? "800.119.png" : "800.117.png";
}

// Rises and falls by the same height, so it ends where it began only if it runs to its end.
Action hop(double seconds, float height) {
    return act::seq(act::backOut(act::moveBy(seconds, {0, height})), act::moveBy(seconds, {0, -height}));
}

Action reaction(int kind) {
    switch (kind) {
        case Reaction::ShortHop: return hop(0.1, 10);
        case Reaction::ShakeSideways: return shake({5, 0});
        case Reaction::ShakeUpright: return shake({0, -5});
        default: return hop(0.2, 20);
    }
}

// Stays hidden for 0.2 seconds and is fully visible after 0.5, when `then` runs.
void fadeInLate(Node* node, const Action& then = {}) {
    node->setOpacity(0);
    node->runAction(act::seq(act::wait(0.2), act::fadeIn(0.3), then));
}

}  // namespace

// Sets only the starting shape: for scale 1, a tenth of the width and twice the height. It must
// come before dropIn, which does not hide or stretch the node itself.
void prepareDropIn(Node* node, float scale) {
    node->setOpacity(0);
    node->setScale(scale * 0.1f, scale * 2);
}

// The fall is relative, so the node must be placed 50 points above its resting place beforehand.
// The wobble overshoots by 5 percent one way, then the other, and ends at exactly `scale` after
// 0.3 seconds.
Action dropIn(float scale, int sound) {
    return act::spawn(act::backOut(act::moveBy(0.3, {0, -50})), act::fadeIn(0.1),
                      act::seq(act::scaleTo(0.1, scale * 1.05f, scale * 0.95f),
                               act::scaleTo(0.1, scale * 0.95f, scale * 1.05f), act::scaleTo(0.1, scale)),
                      [sound] { ZqSound::playSE(sound); });
}

EnemyView::EnemyView(ZqObjEnemy* enemy, SpriteMenu* image)
    : ActorView(*enemy, *image), enemy_(enemy), imageButton(image) {
    setAnchorPoint({0.5f, 0});
    // The picture starts 50 points up, the height that dropIn takes away again.
    addNode(this, image, at::bottom(0, 50).z(10).tag(10).anchor(0.5f, 0));
    addGauges();
}

void EnemyView::addGauges() {
    const bool boss = enemy_->isBoss();
    barFrame = addSprite(this, boss ? "800.118.png" : "800.116.png", at::bottom(0, boss ? 60 : 50).z(20).tag(20));
    // Lets the bar, the element and the turn number fade together with the frame, above all when
    // the view is removed.
    barFrame->setCascadeOpacityEnabled(true);
    fadeInLate(barFrame, [this] { resetBuffs(); });

    hpBar =
        addNode(barFrame, ProgressBar::create(barPicture(*enemy_), ProgressBar::Type::Bar), at::bottom(-25, 18).z(3));
    fadeInLate(hpBar);
    // Without a trail, because this first fill is not a loss.
    actionHpBar(false);

    if (enemy_->element != Element::None) {
        addSprite(barFrame, fmt::format("101.20{}.png", enemy_->element), at::centre(-50, 0, 1).z(-1));
    }
    turnLabel = addLabel(barFrame, std::to_string(enemy_->turnsLeft),
                         {.size = 30, .color = {240, 240, 240}, .outline = {{40, 40, 40, 150}, 4}, .numerals = true},
                         at::bottom(-48, 48, 1).z(20));
    fadeInLate(turnLabel);
}

// Returns the handle so that a single motion can be stopped without touching the view's other
// actions.
ActionHandle EnemyView::moveImage(const Action& action) {
    return runAction(act::on(imageButton, action));
}

void EnemyView::appear(float delay) {
    prepareDropIn(imageButton, 1);
    moveImage(act::seq(act::wait(delay), dropIn(1, enemy_->isBoss() ? Se::BossEnter : Se::EnemyEnter)));
}

void EnemyView::setTurn(int turns) {
    // Compares with the interval, not with the number on show. With an interval of 3, going from 3
    // to 2 sends the 3 flying, while a reset from 1 to 3 just swaps the number.
    if (turns < enemy_->turnInterval) {
        turnLabel->removeAllChildren();
        // The copy takes the old text, so it has to be made before setString below.
        addLabel(turnLabel, turnLabel->getString(), {.size = 47, .numerals = true}, at::centre())
            ->runAction(act::seq(act::spawn(act::fadeOut(0.25), act::scaleTo(0.25, 2.5f)), act::removeSelf()));
    }
    turnLabel->setString(std::to_string(turns));
    turnLabel->setScale(0.8f);
    turnLabel->runAction(act::backOut(act::scaleTo(0.3, 1)));
}

// Reads the old percentage before overwriting it, as the trail starts there. A dead enemy shows 0
// and keeps its last colour. A heal leaves no trail.
void EnemyView::actionHpBar(bool trail) {
    const float before = hpBar->getPercentage();
    const float percentage = enemy_->isAlive() ? enemy_->getHpRatio() * 100 : 0;
    hpBar->setPercentage(percentage);
    if (enemy_->isAlive()) hpBar->setColor(percentage <= kDangerPercent ? kDangerColor : kHealthyColor);
    if (trail && hpBar->getPercentage() < before) addTrail(before, hpBar->getPercentage());
}

void EnemyView::addTrail(float from, float to) {
    // Depth 2 lies under the HP bar at 3, so only the lost stretch shows.
    ProgressBar* trail = barFrame->addChild(ProgressBar::create(barPicture(*enemy_), ProgressBar::Type::Bar), 2);
    trail->setPosition(hpBar->getPosition());
    trail->setPercentage(from);
    trail->setOpacity(210);
    trail->setColor({240, 50, 40});
    const Action drain = act::seq(act::wait(0.002), [trail] { trail->setPercentage(trail->getPercentage() - 0.1f); });
    // Each step takes off 0.1 percent: from 80 to 55 makes 250 steps. Both ends are cut to whole
    // numbers first, so the trail can stop up to a percent off before it is removed.
    trail->runAction(
        act::seq(act::repeat(drain, (static_cast<int>(from) - static_cast<int>(to)) * 10), act::removeSelf()));
}

void EnemyView::resetBuffs() {
    showBuffIcons(barFrame, at::bottom(-105, 70, 1));
}

// The marker hangs on the picture, so it follows its motions, and it removes itself after one
// second.
void EnemyView::targetMe() {
    if (!enemy_->isAlive()) return;
    Sprite* marker = addSprite(imageButton, "800.140.png", at::centre().z(kMarkerTag).tag(kMarkerTag));
    marker->setOpacity(0);
    marker->setScale(2);
    marker->runAction(act::seq(act::spawn(act::easeIn(act::scaleTo(0.2, 1)), act::fadeIn(0.15)), act::wait(0.3),
                               act::fadeOut(0.5), act::removeSelf()));
}

void EnemyView::removeTarget() {
    // Removes all of them, because targetMe adds a marker without looking for an earlier one.
    imageButton->removeChildByTagAll(kMarkerTag);
}

// `hit` runs after 0.3 seconds, at the lowest point, and `end` after 0.7, when the picture is back
// in place.
void EnemyView::lunge(Callback hit, Callback end) {
    moveImage(act::seq(act::backIn(act::moveBy(0.2, {0, -30})), act::wait(0.1), std::move(hit),
                       act::bounceOut(act::moveBy(0.4, {0, 30})), std::move(end)));
}

// Hits can follow each other faster than a reaction lasts. The old one is stopped and the picture
// returned to rest first, or the remainder of a broken hop would add up.
void EnemyView::setDamageAction(int kind) {
    reaction_.stop();
    imageButton->setPositionBP(0, 0, 0.5f);
    reaction_ = moveImage(reaction(kind));
}

// Dips by 0.03 and eases back to whatever scale the picture had at the call.
void EnemyView::flinch() {
    const float scale = imageButton->getScale();
    imageButton->setScale(scale - 0.03f);
    moveImage(act::easeIn(act::scaleTo(0.15, scale)));
    ZqSound::playSE(Se::EnemyHit);
}

void EnemyView::setDamageText(Node* layer, int amount) const {
    if (amount == 0) return;
    const std::string digits = std::to_string(std::llabs(amount));
    // Centres the row 40 points to the right, and the first slide of 40 to the left brings it over
    // the enemy. Three digits start at -22, 40 and 102. The position is the view's own, so `layer`
    // must share its parent's coordinates.
    Vec2 place = getPosition() + Vec2{40 - kDigitPitch / 2 * static_cast<float>(digits.size() - 1),
                                      imageButton->getContentSize().height / 2 + 190};
    double delay = 0;
    for (const char digit : digits) {
        Label* label = makeLabel({digit}, amountStyle(amount, 43, {255, 230, 225}, 8));
        layer->addChild(label, kFloatingTag, kFloatingTag);
        label->setPosition(place);
        label->setOpacity(0);
        label->runAction(act::seq(
            act::wait(delay), act::spawn(act::fadeIn(0.15), act::backOut(act::moveBy(0.2, {-40, -40}))), act::wait(0.4),
            act::spawn(act::fadeOut(0.3), act::backIn(act::moveBy(0.25, {-40, -40}))), act::removeSelf()));
        place.x += kDigitPitch;
        // Each digit starts 0.04 seconds after the one before, so the number ripples in from the
        // left.
        delay += 0.04;
    }
}

void EnemyView::setDieAction(Callback gone) {
    const Action vanish = act::spawn(act::backIn(act::moveBy(0.3, {0, 80})), act::fadeOut(0.3),
                                     act::seq(act::scaleTo(0.1, 1.2f, 0.8f), act::scaleTo(0.2, 0.3f, 2)));
    // Keeps the dying enemy from being pressed while its animation plays.
    imageButton->setEnable(false, false);
    if (!enemy_->isBoss()) {
        ZqSound::playSE(Se::EnemyDown);
        moveImage(vanish);
        // `gone` runs after 0.25 seconds, just as the picture finishes vanishing, and the view
        // leaves at 0.45. The view runs this itself, so it must still be in the scene.
        runAction(act::seq(act::wait(0.25), std::move(gone), act::fadeOut(0.2), act::removeSelf()));
        return;
    }
    ZqSound::playSE(Se::BossDown);
    moveImage(act::seq(act::tintTo(1.5, kBlack), vanish));
    addNode(this, makePlayer(kBossDeath), at::centre().z(50));
    // The picture darkens and is gone after 1.8 seconds; `gone` waits until 2.5 to leave room for
    // the death animation, and the view is removed at 3.5.
    runAction(act::seq(act::wait(2.5), std::move(gone), act::fadeOut(1), act::removeSelf()));
}
