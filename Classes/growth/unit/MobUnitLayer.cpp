#include "Classes/growth/unit/MobUnitLayer.h"

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusObject.h"
#include "Classes/growth/unit/UnitSubLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/SwipeLight.h"
#include "Classes/ui/SwipeView.h"
#include "common/Growth.h"

namespace {

/// Each is the child's z-order and its tag.
enum Part : int { kFigure = 10, kLowerFrame = 30, kPages = 40, kPageLights, kUnitLabel = 50, kStats = 60 };

std::string unitName(int unit) {
    return fmt::format("ユニット {}", unit + 1);
}

}  // namespace

void MobUnitLayer::onEnterTrasition(Callback done) {
    addTitle("ユニット");
    addBackButtonTo<MobMenuLayer>();

    unitIndex = ZqData::getInstance()->selectedUnit;
    if (!shownMember()) memberIndex = 0;
    addStage(shownMember(), kFigure, kLowerFrame)->setTouchCallback([this](MobStandObject*) { showNextMember(); });
    showStats();

    addPages();
    addNode(this, SwipeLight::create(common::kUnitCount, unitIndex), at::bottom(0, 40).z(kPageLights).tag(kPageLights));
    addLabel(this, unitName(unitIndex), {.size = 26, .align = Align::Right, .outline = {{74, 74, 30, 255}, 3}},
             at::bottom(345, 291).z(kUnitLabel).tag(kUnitLabel));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void MobUnitLayer::onExitTrasition(Callback done) {
    unitIndex = getSwipeIndex();
    fadeOut(swipeView);
    figure()->actionClose();
    GrowthScreen::onExitTrasition(std::move(done));
}

int MobUnitLayer::getSwipeIndex() const {
    return swipeView->getIndex();
}

void MobUnitLayer::addPages() {
    swipeView = addChild(SwipeView::create({0, 0, getContentSize().width, 400}), kPages, kPages);
    for (int unit = 0; unit < common::kUnitCount; ++unit) {
        const RefVector<ZqObjMob>* members = ZqData::getInstance()->getUnitWithIndex(unit);
        swipeView->addInnerLayer(UnitSubLayer::create(this, members ? *members : RefVector<ZqObjMob>{}));
    }
    swipeView->setIndex(unitIndex);
    swipeView->setChangeIndexCallback([this](SwipeView*, int page) { changePage(page); });
}

void MobUnitLayer::changePage(int page) {
    if (busy) return;
    unitIndex = page;
    memberIndex = 0;
    changeFigure();
    getChildByTag<SwipeLight>(kPageLights)->setIndex(unitIndex);
    getChildByTag<Label>(kUnitLabel)->setString(unitName(unitIndex));
    ZqData::getInstance()->setSelectedUnit(unitIndex);
}

void MobUnitLayer::showNextMember() {
    const RefVector<ZqObjMob>* members = ZqData::getInstance()->getUnitWithIndex(unitIndex);
    if (scene->busy || !members || members->size() < 2) return;
    ZqSound::playSE(Se::Select);
    memberIndex = (memberIndex + 1) % static_cast<int>(members->size());
    changeFigure();
}

void MobUnitLayer::changeFigure() {
    figure()->changeMob(shownMember());
    fitFigure(*figure());
    showStats();
}

void MobUnitLayer::showStats() {
    removeChildByTag(kStats);
    Node* stats = addNode(this, MobStatusObject::create(shownMember()), at::bottom(-20, 360, 0).z(kStats).tag(kStats));
    stats->setScale(0.75f);
    moveBy(stats, 0.2f, {20, 0});
}

ZqObjMob* MobUnitLayer::shownMember() const {
    return ZqData::getInstance()->getMobWithUnitNo(unitIndex, memberIndex);
}

MobStandObject* MobUnitLayer::figure() const {
    return getChildByTag<MobStandObject>(kFigure);
}
