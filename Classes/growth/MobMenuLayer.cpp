#include "Classes/growth/MobMenuLayer.h"

#include "Classes/growth/evolution/EvoSelectLayer.h"
#include "Classes/growth/fusion/BaseSelectLayer.h"
#include "Classes/growth/sale/SellSelectLayer.h"
#include "Classes/growth/specup/SpecupSelectLayer.h"
#include "Classes/growth/unit/MobUnitLayer.h"
#include "Classes/growth/unlimit/UnlimitSelectLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/list/MobListLayer.h"

namespace {
constexpr int kFusionEntry = 1;
}

MobMenuLayer* MobMenuLayer::create() {
    return createNode<MobMenuLayer>();
}

bool MobMenuLayer::init() {
    screenId = ScreenId::Creatures;
    return MenuScreen::init();
}

template <class Screen>
MainLayers::Callback MobMenuLayer::step() {
    return [this] { scene->nextLayer<Screen>(); };
}

void MobMenuLayer::onEnterTrasition(Callback done) {
    addTitle("ヴァルノトメニュー");
    std::vector<MenuEntry> entries = {
        {.text = "ユニット編成", .open = step<MobUnitLayer>()},
        {.text = "ヴァルノト強化", .open = step<BaseSelectLayer>()},
        {.text = "ヴァルノト進化", .open = step<EvoSelectLayer>(), .requiredRank = 5},
        {.text = "ヴァルノトリスト", .open = step<MobListLayer>()},
        {.text = "レベル上限解放", .open = step<UnlimitSelectLayer>(), .requiredRank = 3},
        {.text = "オーバークロック", .open = step<SpecupSelectLayer>(), .requiredRank = 10},
        {.text = "ヴァルノト売却", .open = step<SellSelectLayer>()},
    };
    const bool inFusionLesson = Zq::getTutorialNo() == TutorialNo::Fusion;
    for (int index = 0; index < std::ssize(entries); ++index) {
        entries[index].icon = fmt::format("100.20{}.png", index);
        entries[index].enabled = !inFusionLesson || index == kFusionEntry;
    }
    addMenu(entries);
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}
