#pragma once

#include "Classes/model/records/ZqObjMob.h"
#include "Classes/model/records/ZqObjSkill.h"
#include "Classes/ui/GridScreen.h"
#include "Classes/ui/list/SkillListView.h"

/// The choice of a skill for a creature's free slot. For a creature without one, it only shows what could be set.
class SkillSetSelectLayer final : public GridScreen {
public:
    static SkillSetSelectLayer* create() { return createNode<SkillSetSelectLayer>(); }
    SkillSetSelectLayer() { keepInHistory = true; }

    void setMob(ZqObjMob* creature) { creature_ = creature; }

    /// Made at the tap that opens it, while the screen before it still leaves.
    bool init() override;
    void onEnterTrasition(Callback done) override;

private:
    void select(ZqObjSkill* skill);
    void confirmSetting();
    void startSetSkill();
    void returnToSlots();

    RefPtr<ZqObjMob> creature_;
    RefPtr<ZqObjSkill> selected_;
    RefPtr<SkillListView::Setting> setting_ = SkillListView::Setting::make();
};
