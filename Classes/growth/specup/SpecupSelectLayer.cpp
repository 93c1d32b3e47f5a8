#include "Classes/growth/specup/SpecupSelectLayer.h"

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/specup/SpecupChangeLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"
#include "common/Growth.h"

namespace {

constexpr const char* kHelpPage = "a908fddb02670e53b50d9b86745fb190";

bool canOverClock(const ZqObjMob& creature) {
    return creature.specUpCount < common::kMaxOverClocks && creature.master && !creature.master->isMaterial();
}

}  // namespace

void SpecupSelectLayer::onEnterTrasition(Callback done) {
    addTitle("ベース選択");
    addBackButtonTo<MobMenuLayer>();
    addMobGrid([this](ZqObjMob* base) { scene->nextLayer<SpecupChangeLayer>()->setSpecupMob(base); }, canOverClock);
    showHelpOnce(HelpPopup::OverClock, kHelpPage);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
