/*
 * Plays the making of a skill: the option items fly one by one into the base item, a flash takes
 * the base away, and the new skill appears with a halo and a headline. startSkill sets the main
 * delays in one sequence on the layer, while the icons run their own actions beside it, so the two
 * sets of times have to be kept in step. Once the titles begin, a tap shows the finished skill's
 * name, and closing that message runs handBack_ and then the exit.
 */
#include "Classes/growth/skill/ActionSkillLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/icon/IconOption.h"
#include "Classes/ui/icon/ItemIcon.h"
#include "Classes/ui/icon/SkillIcon.h"

namespace {

Place atFocus(int zOrder) {
    return at::centre(0, 150).z(zOrder);
}

}  // namespace

ActionSkillLayer* ActionSkillLayer::create(const ZqMstItem* base, RefVector<ZqObjItem> options, ZqObjSkill* skill,
                                           Callback handBack) {
    auto* layer = createNode<ActionSkillLayer>();
    layer->base_ = base;
    layer->options_ = std::move(options);
    layer->skill_ = skill;
    layer->handBack_ = std::move(handBack);
    return layer;
}

void ActionSkillLayer::onEnter() {
    CutScene::onEnter();
    addChild(LayerColor::create({0, 0, 0, 170}, getContentSize()), 1, 1);
}

void ActionSkillLayer::onEnterTrasitionModal(float /*delay*/) {
    Zq::SetTimeOut(this, 0.2, [this] { startSkill(); });
    MainLayers::onEnterTrasitionModal(0.1f);
}

void ActionSkillLayer::onTap() {
    // Keeps a second tap from opening the message again.
    busy = true;
    const std::string name = skill_ && skill_->master ? skill_->master->name : "";
    tell("スキル作成", fmt::format("スキル\n「{}」\n\nが完成しました！", name), [this] {
        handBack_();
        onExitTrasition();
    });
}

void ActionSkillLayer::startSkill() {
    if (!base_ || !skill_) return;
    addBaseIcon();
    Sprite* skillIcon = addUnseen(SkillIcon::makeIconWithID(skill_->skillId), atFocus(21).tag(kAutoFadeTag));
    // Black, so that reveal first brings it up as a silhouette and then tints it to its full
    // colours.
    skillIcon->setColor(kBlack);

    const int count = static_cast<int>(options_.size());
    for (int index = 0; index < count; ++index) throwInOption(index);
    // With three options the first wait is 1.4 s; the last of them sets off at 0.6 s and hits the
    // base at 1.25 s. The last hit has to come before flash, which removes baseIcon_.
    runAction(act::seq(
        act::wait(0.8 + 0.2 * count), [this] { flash(); }, act::wait(0.3), [this] { burst(); }, act::wait(0.7),
        [this, skillIcon] { reveal(skillIcon); }, act::wait(0.3), [this] { showTitles(); }));
}

void ActionSkillLayer::addBaseIcon() {
    baseIcon_ = addUnseen(ItemIcon::makeIconWithID(base_->id), atFocus(21));
    // Read before the base starts to drift: the options all aim at this point.
    focus_ = baseIcon_->getPosition();
    baseIcon_->runAction(act::seq(act::wait(0.1), act::spawn(act::fadeIn(0.2), act::easeOut(act::moveBy(1, {0, -10}))),
                                  sound(Se::Settle)));
}

void ActionSkillLayer::throwInOption(int index) {
    // Spaces the options 140 points apart around the centre: three stand at -140, 0 and 140, two
    // at -70 and 70.
    const int x = 140 * index - 70 * (static_cast<int>(options_.size()) - 1);
    Sprite* icon =
        addUnseen(ItemIcon::makeIconWithID(options_[index]->itemId), at::centre(x, -200).z(22 + index), kIconScale);
    const auto bumpBase = [this] {
        ZqSound::playSE(Se::Absorb);
        bump(baseIcon_, act::backOut(act::scaleTo(0.2, 0.9f)));
    };
    icon->runAction(act::seq(act::wait(0.3 * index), act::spawn(act::moveBy(0.2, {0, -30}), act::fadeIn(0.1)),
                             act::wait(0.2), act::spawn(act::backIn(act::moveTo(0.2, focus_)), act::fadeOut(0.25)),
                             bumpBase, act::removeSelf()));
}

void ActionSkillLayer::flash() {
    baseIcon_->runAction(act::seq(act::fadeOut(0.2), act::removeSelf()));
    Sprite* light = addFlare(atFocus(22), 0.3f, 255);
    light->runAction(
        act::seq(act::spawn(act::fadeTo(0.1, 200), act::scaleBy(0.2, 8)), act::fadeOut(0.2), act::removeSelf()));
}

void ActionSkillLayer::burst() {
    ZqSound::playSE(Se::Flash);
    Sprite* ring = addRing(atFocus(22), 5, 255);
    ring->runAction(act::seq(act::spawn(act::fadeOut(0.3), act::scaleTo(0.2, 0)), act::removeSelf()));
}

void ActionSkillLayer::reveal(Sprite* skillIcon) {
    skillIcon->runAction(act::seq(act::spawn(act::tintBy(1.5, 255, 255, 255), act::fadeIn(0.7)),
                                  act::forever(act::seq(act::moveBy(3, {0, -15}), act::moveBy(3, {0, 15})))));
    // Rarity 3 gives the halo a scale of 0.9; a skill without a master entry gets 0.3.
    const int rarity = skill_->master ? skill_->master->rarity.getInt() : 0;
    addHalo(atFocus(20).tag(kAutoFadeTag), 0.3f + 0.2f * static_cast<float>(rarity))->runAction(shine(1.5f, 128));
}

void ActionSkillLayer::showTitles() {
    constexpr float kTilt = 30;
    // Taps count from here on, even while the words are still landing.
    busy = false;
    const auto landing = [this](const std::string& picture, const Place& place) {
        Sprite* word = addStamp(picture, place.tag(kAutoFadeTag), 1.3f);
        // Replaces the tilt that addStamp has set, to match the turn by kTilt below.
        word->setRotation(-kTilt);
        return act::on(word, act::spawn(act::fadeIn(0.2), act::easeIn(act::rotateBy(0.15, kTilt)),
                                        act::backOut(act::scaleTo(0.3, 1.2f))));
    };
    runAction(act::seq(sound(Se::Sparkle), landing("101.157.png", at::bottom(-80, 500).z(102)), act::wait(0.3),
                       landing("101.154.png", at::bottom(80, 500).z(101))));
}
