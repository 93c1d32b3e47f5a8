/*
 * Feeds the materials one by one into the creature's figure, then flashes and shows the result.
 * startMix sets the clock: staggered icons from feedMaterial, then burst, then showResult. The
 * first two animate the image inside figure_, which therefore has to exist before the timeline
 * begins. materials_ serves only for the icons; the dial and gauge read creature_ when the result
 * appears.
 */
#include "Classes/growth/fusion/ActionMixLayer.h"

#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/fusion/ExpGauge.h"
#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/MainSceneMenu.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr double kMaterialInterval = 0.15;
constexpr int kMaterialsPerRow = 5;

// The lesson hangs on the hub and its callback holds only the hub, so neither depends on the
// cut-scene, which is closing by then.
void endFusionLesson(MainScene* hub) {
    const auto goHome = [hub] { hub->getMainMenu()->touchMenu(MainSceneMenu::kHome, false); };
    hub->addChild(TutorialLayer::create(TutorialLayer::MobMix4, goHome), z::Tutorial);
}

}  // namespace

ActionMixLayer* ActionMixLayer::create(ZqObjMob* creature, RefVector<ZqObjMob> materials) {
    auto* layer = createNode<ActionMixLayer>();
    layer->creature_ = creature;
    layer->materials_ = std::move(materials);
    return layer;
}

void ActionMixLayer::onEnterTrasitionModal(float /*delay*/) {
    if (!creature_) return MainLayers::onEnterTrasitionModal(0.1f);

    Sprite* backdrop = addSprite(this, "100/010.png", at::centre().z(1).tag(kAutoFadeTag));
    fadeIn(backdrop);
    fadeIn(addSprite(this, "100/020.png", at::bottom(0, -200).z(50).tag(kAutoFadeTag).anchor(0.5f, 0)), 0.1f);
    figure_ = addChild(MobStandObject::create(creature_, MobStandObject::kCircleOnly), z::Content, tag::Content);
    beginTimeline([this, backdrop] {
        startMix();
        backdrop->runAction(act::tintTo(0.5, {100, 100, 100}));
    });
}

void ActionMixLayer::startMix() {
    ZqSound::playSE(Se::Settle);
    Sprite* image = figure_->getMobImage();
    // An action still running on the image would fight the bumps to come, and one cut short during
    // a fade could leave it half visible, hence the full opacity.
    image->stopAllActions();
    image->setOpacity(255);
    // The icons aim half the image's height above its position: an image 400 high at y = 300 gives
    // y = 500.
    const Vec2 target = image->getPosition() + Vec2{0, image->getContentSize().height / 2};

    const int count = static_cast<int>(materials_.size());
    for (int index = 0; index < count; ++index) feedMaterial(index, image, target);
    // An icon needs 0.1 + 0.3 + 0.2 = 0.6 s to arrive. With 10 materials the last starts at 1.35 s
    // and lands at 1.95 s; the burst follows at 1.5 + 0.75 = 2.25 s and the result at 2.75 s. A
    // longer flight in feedMaterial needs a longer wait here.
    runAction(act::seq(
        act::wait(kMaterialInterval * count + 0.75), [this, image, target] { burst(image, target); }, act::wait(0.5),
        [this] { showResult(); }));
}

void ActionMixLayer::feedMaterial(int index, Node* image, Vec2 target) {
    const int row = index / kMaterialsPerRow;
    // Index 7 is row 1, column 2: x = 45 + 290 = 335 and y = 320 - 140 = 180.
    const Place place = at::bottom(45 + 145 * (index % kMaterialsPerRow), 320 - 140 * row, 0);
    Node* icon = addUnseen(MobIcon::makeIcon(materials_[index], MobIconOption::Level),
                           place.z(70 + index).anchor(0, 0.5f), 0.7f);

    const auto arrive = [image] {
        bump(image, act::scaleTo(0.2, 0.9f));
        ZqSound::playSE(Se::Absorb);
    };
    icon->runAction(act::seq(
        act::wait(kMaterialInterval * index), act::spawn(act::moveBy(0.1, {-30, 0}), act::fadeIn(0.1)), act::wait(0.3),
        act::spawn(act::backIn(act::moveTo(0.2, target)), act::fadeOut(0.2)), arrive, act::removeSelf()));
}

void ActionMixLayer::burst(Node* image, Vec2 target) {
    ZqSound::playSE(Se::Flash);
    // The last material's bump may still be running; stopping it and setting 0.9 gives the spring
    // back to full size a fixed start.
    image->stopAllActions();
    image->setScale(0.9f);
    image->runAction(act::backOut(act::scaleTo(0.4, 1)));

    Sprite* ring = addRing(at::bottom(target.x, target.y, 0).z(100), 0.2f, 0);
    ring->runAction(act::seq(act::wait(0.15),
                             act::spawn(act::scaleTo(0.25, 4), act::seq(act::fadeTo(0.06, 220), act::fadeOut(0.2))),
                             act::removeSelf()));

    // The flash starts fully transparent and lies at 99, just under the ring at 100.
    addChild(LayerColor::create({255, 255, 235, 0}, getContentSize()), 99)
        ->runAction(act::seq(act::fadeTo(0.2, 180), act::fadeOut(0.3), act::removeSelf()));
}

void ActionMixLayer::showResult() {
    busy = false;
    ZqSound::playSE(Se::Success);
    showHeadline();

    growth::addDial(this, MobStatusObject::create(creature_),
                    MobIcon::makeIcon(creature_, MobIconOption::FullSize | MobIconOption::Level), 1,
                    at::bottom(120, 210, 0).z(51).tag(kAutoFadeTag));

    Node* gauge = Node::create();
    gauge->setContentSize(getContentSize());
    addNode(this, gauge, at::bottom(20, 80).z(55).anchor(0.5f, 0.5f));
    addExpGauge(gauge, *creature_);
    // This takes back the 20 points by which the gauge was placed to the right, so it slides in to
    // offset 0.
    moveBy(gauge, 0.2f, {-20, 0});
}

void ActionMixLayer::showHeadline() {
    const std::vector<Node*> words = addSuccessStamps(getContentSize().height / 2 - 130);
    runAction(act::seq(landStamps(words), act::wait(2), liftStamps(words)));
}

void ActionMixLayer::onExitTrasition() {
    if (Zq::getTutorialNo() == TutorialNo::Gacha) endFusionLesson(scene);
    scene->refreshLayer();
    // Without a creature no figure was ever made, yet the layer can still be closed.
    if (figure_) figure_->actionClose();
    CutScene::onExitTrasition();
}
