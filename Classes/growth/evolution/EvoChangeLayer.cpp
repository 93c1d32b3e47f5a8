/*
 * Offers the player's creatures of the same species as the replaced material, and writes the pick
 * straight into the confirmation screen's list. With nothing to offer, it shows just the title and
 * back button.
 */
#include "Classes/growth/evolution/EvoChangeLayer.h"

#include "Classes/growth/evolution/EvoMobLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"

EvoChangeLayer::EvoChangeLayer() : MobPickScreen(MobListView::kViewOnly) {
    keepInHistory = false;
}

void EvoChangeLayer::onEnterTrasition(Callback done) {
    addTitle("ヴァルノト選択");
    addHistoryBackButton();
    RefVector<ZqObjMob> candidates = findCandidates();
    if (candidates.empty()) return MainLayers::onEnterTrasition(std::move(done));

    addMobGrid(std::move(candidates), [this](ZqObjMob* picked) { swapMaterial(picked); });
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

RefVector<ZqObjMob> EvoChangeLayer::findCandidates() const {
    if (!replaced_) return {};
    RefVector<ZqObjMob> candidates = ZqData::getInstance()->getMobWithMID(replaced_->masterId);
    // The base cannot be used up in its own evolution, and a creature already chosen as a material
    // must not fill a second slot.
    std::erase(candidates, base_);
    for (const RefPtr<ZqObjMob>& material : materials_) std::erase(candidates, material);
    return candidates;
}

void EvoChangeLayer::swapMaterial(ZqObjMob* picked) {
    // That screen is built only once this one has left, so it shows the change.
    if (auto* confirmation = dynamic_cast<EvoMobLayer*>(scene->backLayer(1))) {
        RefVector<ZqObjMob>& materials = confirmation->getEvoMobs();
        // Replacing in place keeps the material at its position in the route's order.
        std::replace(materials.begin(), materials.end(), replaced_, RefPtr(picked));
    }
}
