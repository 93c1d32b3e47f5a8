/*
 * Builds the pieces that the growth screens share: the panel, the creature on its stage, the
 * dial's icon and the tap that opens the details.
 */
#include "Classes/growth/shared/GrowthScreen.h"

#include "Classes/growth/detail/MobStandObject.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {
constexpr const char* kPanelPicture = "100/020.png";
}

void GrowthScreen::onExitTrasition(Callback done) {
    MainLayers::onExitTrasition(std::move(done), 0.15f);
}

Sprite* GrowthScreen::addLowerPanel(float top) {
    return addSprite(this, kPanelPicture, at::centre(0, top).z(30).anchor(0.5f, 1));
}

MobStandObject* GrowthScreen::addStage(ZqObjMob* creature, int figureOrder, int panelOrder) {
    auto* figure = addChild(MobStandObject::create(creature, MobStandObject::kWithRing), figureOrder, figureOrder);
    fitFigure(*figure);
    // panelOrder has to be above figureOrder for the panel to lie in front of the figure.
    addSprite(this, kPanelPicture, at::bottom(0, -350).z(panelOrder).tag(panelOrder).anchor(0.5f, 0));
    return figure;
}

void GrowthScreen::fitFigure(const MobStandObject& figure) {
    // A figure may have no picture, and is then left as it is.
    if (Sprite* picture = figure.getMobImage()) picture->setScale(0.9f);
}

SpriteMenu* GrowthScreen::makeDialIcon(ZqObjMob* creature, const Tap& tap) {
    return MobIcon::makeIcon(creature, tap, MobIconOption::FullSize | MobIconOption::Level | MobIconOption::NoLongTap);
}

Tap GrowthScreen::detailOpener(ZqObjMob* creature, bool lockable) {
    // The RefPtr keeps the creature alive for as long as the tap exists, even if its owner lets go
    // of it.
    return guarded(Se::Select,
                   [creature = RefPtr(creature), lockable] { MobStatusLayer::showOnHub(creature, lockable); });
}
