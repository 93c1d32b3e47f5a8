/*
 * Offers the ways into skill making, skill setting and the two lists. Each entry pairs a caption
 * and picture with the layer it opens.
 */
#include "Classes/growth/skill/SkillMenuLayer.h"

#include "Classes/growth/skill/ItemListLayer.h"
#include "Classes/growth/skill/SkillBaseSelectLayer.h"
#include "Classes/growth/skill/SkillListLayer.h"
#include "Classes/growth/skill/SkillMobSelectLayer.h"
#include "Classes/ui/MainScene.h"

namespace {
constexpr int kSkillMakingRank = 5;
}

SkillMenuLayer::SkillMenuLayer() {
    // Set at construction, so both values are in place before the entry transition runs.
    screenId = ScreenId::Skills;
    iconPlace = at::centre(135, 15, 0);
}

void SkillMenuLayer::onEnterTrasition(Callback done) {
    addTitle("スキルメニュー");
    // Skill making is the one entry that passes a rank; the others leave that field at its
    // default.
    addMenu({
        {"スキル作成", [this] { scene->nextLayer<SkillBaseSelectLayer>(); }, "100.800.png", kSkillMakingRank},
        {"スキルセット", [this] { scene->nextLayer<SkillMobSelectLayer>(); }, "100.801.png"},
        {"スキルリスト", [this] { scene->nextLayer<SkillListLayer>(); }, "100.802.png"},
        {"アイテムリスト", [this] { scene->nextLayer<ItemListLayer>(); }, "100.803.png"},
    });
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}
