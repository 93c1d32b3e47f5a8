/*
 * Shows the player a grid of creatures and hands the picked one to SkillMobLayer, whose slots it
 * then fills. Nothing is stored here; the creature goes straight to the next layer's setMob.
 */
#include "Classes/growth/skill/SkillMobSelectLayer.h"

#include "Classes/growth/skill/SkillMenuLayer.h"
#include "Classes/growth/skill/SkillMobLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/ui/MainScene.h"

namespace {
constexpr const char* kHelpPage = "cfa13773090b11692a541c58bd0af46e";
}

void SkillMobSelectLayer::onEnterTrasition(Callback done) {
    addTitle("ヴァルノト選択");
    addBackButtonTo<SkillMenuLayer>();
    addMobGrid(standingNext([this](ZqObjMob* creature) { scene->nextLayer<SkillMobLayer>()->setMob(creature); }));
    showHelpOnce(HelpPopup::SkillSet, kHelpPage);
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
