/*
 * Shows a grid of the creatures for which the master data reports an evolution, and hands the
 * picked one to EvoListLayer, which needs it before it enters.
 */
#include "Classes/growth/evolution/EvoSelectLayer.h"

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/evolution/EvoListLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/MainScene.h"

namespace {
constexpr const char* kHelpPage = "87ba5980ee6684ce8dd00e48e6f75047";
}

void EvoSelectLayer::onEnterTrasition(Callback done) {
    addTitle("ヴァルノト進化");
    addBackButtonTo<MobMenuLayer>();
    addMobGrid([this](ZqObjMob* base) { scene->nextLayer<EvoListLayer>()->setEvoMob(base); },
               [](const ZqObjMob& creature) { return ZqMaster::getInstance()->checkMobEvoWithMID(creature.masterId); });
    showHelpOnce(HelpPopup::Evolution, kHelpPage);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
