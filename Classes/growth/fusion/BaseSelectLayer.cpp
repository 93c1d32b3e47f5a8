/*
 * Shows the owned creatures in a grid and hands the one tapped to a newly opened fusion screen as
 * its base.
 */
#include "Classes/growth/fusion/BaseSelectLayer.h"

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/fusion/MobMixLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/MainScene.h"

namespace {

constexpr const char* kHelpPage = "e36b8437feb1c11f76fb4f01b655e305";

// Decides only which icons are dimmed: the grid's tap handler does not consult it, and
// MobMixLayer::startFusion turns away a base at its level cap. A creature without a master entry
// counts as able.
bool canGainExperience(const ZqObjMob& creature) {
    return creature.level < creature.getMaxLevel() && !(creature.master && creature.master->isMaterial());
}

}  // namespace

void BaseSelectLayer::onEnter() {
    MobPickScreen::onEnter();
    if (Zq::getTutorialNo() == TutorialNo::Fusion) {
        scene->addChild(TutorialLayer::create(TutorialLayer::MobMix2), z::Tutorial);
    } else {
        showHelpOnce(HelpPopup::Fusion, kHelpPage);
    }
}

void BaseSelectLayer::onEnterTrasition(Callback done) {
    addTitle("ベース選択");
    addBackButtonTo<MobMenuLayer>();
    addMobGrid(standingNext([this](ZqObjMob* base) { scene->nextLayer<MobMixLayer>()->setBaseMob(base); }),
               canGainExperience);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
