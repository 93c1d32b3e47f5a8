/*
 * Builds the creature menu from a table of entries and hands it to the base class. An entry's
 * place in the table also picks its picture and decides whether it stays enabled during the fusion
 * lesson.
 */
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
// Has to follow the BaseSelectLayer entry if the table is reordered, or the lesson leaves the
// wrong entry open.
constexpr int kFusionEntry = 1;
}

void MobMenuLayer::onEnterTrasition(Callback done) {
    addTitle("ヴァルノトメニュー");
    std::vector<MenuEntry> entries = {
        {.text = "ユニット編成", .open = [this] { scene->nextLayer<MobUnitLayer>(); }},
        {.text = "ヴァルノト強化", .open = [this] { scene->nextLayer<BaseSelectLayer>(); }},
        {.text = "ヴァルノト進化", .open = [this] { scene->nextLayer<EvoSelectLayer>(); }, .requiredRank = 5},
        {.text = "ヴァルノトリスト", .open = [this] { scene->nextLayer<MobListLayer>(); }},
        {.text = "レベル上限解放", .open = [this] { scene->nextLayer<UnlimitSelectLayer>(); }, .requiredRank = 3},
        {.text = "オーバークロック", .open = [this] { scene->nextLayer<SpecupSelectLayer>(); }, .requiredRank = 10},
        {.text = "ヴァルノト売却", .open = [this] { scene->nextLayer<SellSelectLayer>(); }},
    };
    const bool inFusionLesson = Zq::getTutorialNo() == TutorialNo::Fusion;
    for (int index = 0; index < std::ssize(entries); ++index) {
        // Entry 3 takes 100.203.png. The pattern has room for one digit: an eleventh entry, at
        // index 10, would ask for 100.2010.png.
        entries[index].icon = fmt::format("100.20{}.png", index);
        entries[index].enabled = !inFusionLesson || index == kFusionEntry;
    }
    addMenu(entries);
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}
