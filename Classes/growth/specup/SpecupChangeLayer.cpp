/*
 * Lists the creatures that can serve as material for the base and passes the chosen pair to
 * SpecupMobLayer. The base must be set before entry; without it only the title and back button
 * appear. With no candidates a message takes the grid's place and leads back.
 */
#include "Classes/growth/specup/SpecupChangeLayer.h"

#include "Classes/growth/specup/SpecupMobLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"

void SpecupChangeLayer::onEnterTrasition(Callback done) {
    addTitle("素材選択");
    addBackButton([this] {
        base_ = nullptr;
        scene->backLayer(1);
    });
    if (!base_) return MainLayers::onEnterTrasition(std::move(done));

    // Each base has other candidates, so the last grid's filter and scroll position mean nothing here.
    listSetting = MobListView::Setting::make(MobListView::kViewOnly);
    RefVector<ZqObjMob> candidates = findCandidates();
    if (candidates.empty()) {
        refuse(SpecupMobLayer::kTitle,
               "ヴァルノト素材がないため、\nオーバークロックができません。\n\n"
               "(※ユニット所属、ロック状態の\nヴァルノトは除きます。)",
               [this] { scene->backLayer(1); });
        // The transition still has to finish, as the step back waits until the message is closed.
        return MainLayers::onEnterTrasition(std::move(done));
    }
    addMobGrid(std::move(candidates), [this](ZqObjMob* material) { pick(material); });
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

RefVector<ZqObjMob> SpecupChangeLayer::findCandidates() const {
    const ZqData* data = ZqData::getInstance();
    RefVector<ZqObjMob> candidates;
    for (ZqObjMob* creature : orEmpty(data->mobs)) {
        const bool almighty = creature->master && creature->master->kind == MobKind::Almighty;
        // Locked creatures and those in a unit are left out; a negative unit means the creature
        // belongs to none.
        if (almighty && !creature->isLocked() && creature->getUnit() < 0) candidates.emplace_back(creature);
    }
    candidates = data->getMobWithMID(base_->masterId, std::move(candidates));
    // The base shares its own master id, so it is taken out lest it be offered as its own
    // material.
    std::erase(candidates, base_);
    return candidates;
}

void SpecupChangeLayer::pick(ZqObjMob* material) {
    auto* next = scene->nextLayer<SpecupMobLayer>();
    next->setBaseMob(base_);
    next->setMob(material);
}
