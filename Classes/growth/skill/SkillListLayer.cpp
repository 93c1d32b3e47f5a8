/*
 * Browses the player's skills in a grid. A tap only plays a sound; nothing is selected.
 */
#include "Classes/growth/skill/SkillListLayer.h"

#include "Classes/growth/skill/SkillMenuLayer.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/list/SkillListView.h"

bool SkillListLayer::init() {
    if (!GridScreen::init()) return false;
    // Done in init rather than on entry, so that the work falls in the time the screen before
    // takes to leave.
    SkillListView::prepareNames();
    return true;
}

void SkillListLayer::onEnterTrasition(Callback done) {
    addTitle("スキルリスト");
    addBackButtonTo<SkillMenuLayer>();
    addGrid(
        SkillListView::create(SkillListView::Setting::make())->setSelectCallBack([this](SkillListView*, ZqObjSkill*) {
            if (!busy) ZqSound::playSE(Se::Select);
        }));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}
