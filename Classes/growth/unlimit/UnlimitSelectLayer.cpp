#include "Classes/growth/unlimit/UnlimitSelectLayer.h"

#include "Classes/growth/MobMenuLayer.h"
#include "Classes/growth/unlimit/UnlimitMobLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"

namespace {

constexpr const char* kHelpPage = "dc304d67f664c4477e79afc3eb8ac9e9";

bool canBreakLimit(const ZqObjMob& creature) {
    return creature.master && !creature.master->isMaterial() && creature.limitCount < creature.getMaxLimit();
}

}  // namespace

void UnlimitSelectLayer::onEnterTrasition(Callback done) {
    addTitle(UnlimitMobLayer::kTitle);
    addBackButtonTo<MobMenuLayer>();
    addMobGrid(standingNext([this](ZqObjMob* base) { scene->nextLayer<UnlimitMobLayer>()->setBaseMob(base); }),
               canBreakLimit);
    showHelpOnce(HelpPopup::LimitBreak, kHelpPage);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
