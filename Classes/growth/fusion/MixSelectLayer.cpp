/*
 * Ticks the materials straight into the fusion screen's list and dims the base, compared by
 * address. setMixMob has to come before the transition, since addTickGrid reads through the
 * pointer.
 */
#include "Classes/growth/fusion/MixSelectLayer.h"

#include "Classes/model/Sounds.h"
#include "Classes/ui/MainScene.h"
#include "common/Growth.h"

void MixSelectLayer::onEnterTrasition(Callback done) {
    addTitle("素材選択");
    addHistoryBackButton();
    addTickGrid(
        materials_, common::kMaxFusionMaterials,
        [this] { refuse("そざいせんたく", "そざいは1度に10体まで\n選択できます。"); },
        [this](const ZqObjMob& creature) { return &creature != base_.get(); });
    addConfirmButton("セット", guarded(Se::Decide, [this] { scene->backLayer(1); }));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
