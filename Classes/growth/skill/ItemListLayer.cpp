/*
 * Browses the player's items in a grid with the default setting. A tap on an item only plays a
 * sound; no choice is stored or passed on.
 */
#include "Classes/growth/skill/ItemListLayer.h"

#include "Classes/growth/skill/SkillMenuLayer.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/list/ItemListView.h"

void ItemListLayer::onEnterTrasition(Callback done) {
    addTitle("アイテムリスト");
    addBackButtonTo<SkillMenuLayer>();
    addGrid(ItemListView::create(ItemListView::Setting::make())->setSelectCallBack([this](Sprite*, ZqObjItem*) {
        if (!busy) ZqSound::playSE(Se::Select);
    }));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
