/*
 * Picks the base item for a new skill and hands it to SkillMakeLayer. A tap on the grid only
 * stores the item, and the button reads it later, so the choice can change until then.
 */
#include "Classes/growth/skill/SkillBaseSelectLayer.h"

#include "Classes/growth/shared/GrowthWidgets.h"
#include "Classes/growth/skill/SkillMakeLayer.h"
#include "Classes/growth/skill/SkillMenuLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"

namespace {
constexpr const char* kHelpPage = "d5b9ba13a2ffb727738b530f5c5033ad";
}

void SkillBaseSelectLayer::onEnterTrasition(Callback done) {
    addTitle("ベース素材選択");
    addBackButtonTo<SkillMenuLayer>();
    // A pick from an earlier entry must not reach the button without a tap on the new grid.
    selected_ = nullptr;
    addGrid(ItemListView::create(setting_)->setSelectCallBack([this](Sprite*, ZqObjItem* item) {
        if (busy) return;
        ZqSound::playSE(Se::Select);
        selected_ = item;
    }));
    growth::addGridButton(this, "セレクト", guarded(Se::Decide, [this] { confirmSelection(); }));
    showHelpOnce(HelpPopup::SkillMake, kHelpPage);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void SkillBaseSelectLayer::confirmSelection() {
    if (selected_) scene->nextLayer<SkillMakeLayer>()->setBaseItem(selected_);
}
