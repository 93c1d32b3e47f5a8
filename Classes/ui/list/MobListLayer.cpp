/*
 * Shows the player's creatures in a grid under a title and a back button. The setting is made
 * afresh in onEnter(), which must run before onEnterTrasition() hands it to the grid.
 */
#include "Classes/ui/list/MobListLayer.h"

#include "Classes/Routes.h"
#include "Classes/ui/MainScene.h"

MobListLayer* MobListLayer::create() {
    return createNode<MobListLayer>();
}

bool MobListLayer::init() {
    if (!MainLayers::init()) return false;
    keepInHistory = true;
    return true;
}

void MobListLayer::onEnter() {
    MainLayers::onEnter();
    setting = MobListView::Setting::make();
}

void MobListLayer::onEnterTrasition(Callback done) {
    addTitle("ヴァルノトリスト");
    addBackButton([this] { scene->changeLayer(routes::create(routes::Screen::Creatures)); });
    addGrid(MobListView::create(setting));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
