#include "Classes/growth/fusion/MixSelectLayer.h"

#include "Classes/model/Sounds.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"
#include "common/Growth.h"

MixSelectLayer* MixSelectLayer::create() {
    return createNode<MixSelectLayer>();
}

void MixSelectLayer::setBaseMob(ZqObjMob* creature) {
    base_ = creature;
}

void MixSelectLayer::onEnterTrasition(Callback done) {
    addTitle("素材選択");
    addHistoryBackButton();

    ZqData::getInstance()->setMobFlagAll(false);
    for (ZqObjMob* material : *materials_) material->selected = true;
    addMobGrid([this](ZqObjMob* creature) { toggleMaterial(creature); },
               [this](const ZqObjMob& creature) { return &creature != base_.get(); });
    addConfirmButton("セット", guarded(Se::Decide, [this] { scene->backLayer(1); }));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void MixSelectLayer::onExitTrasition(Callback done) {
    ZqData::getInstance()->setMobFlagAll(false);
    MobPickScreen::onExitTrasition(std::move(done));
}

void MixSelectLayer::toggleMaterial(ZqObjMob* creature) {
    if (!toggleTick(*materials_, creature, common::kMaxFusionMaterials)) {
        refuse("そざいせんたく", "そざいは1度に10体まで\n選択できます。");
    }
}
