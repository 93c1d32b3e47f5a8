#pragma once

#include "Classes/growth/shared/CutScene.h"
#include "Classes/model/master/ZqMstItem.h"
#include "Classes/model/records/ZqObjItem.h"
#include "Classes/model/records/ZqObjSkill.h"

/// The cut-scene of skill making: the options fly into the base item, which turns into the skill in a flash. A tap at
/// any time announces the result.
class ActionSkillLayer final : public CutScene {
public:
    /// `handBack` runs when the player has closed the announcement.
    static ActionSkillLayer* create(const ZqMstItem* base, RefVector<ZqObjItem> options, ZqObjSkill* skill,
                                    Callback handBack);

    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;

private:
    void onTap() override;
    void startSkill();
    void addBaseIcon();
    void throwInOption(int index);
    void flash();
    void burst();
    void reveal(Sprite* skillIcon);
    void showTitles();

    RefPtr<const ZqMstItem> base_;
    RefVector<ZqObjItem> options_;
    RefPtr<ZqObjSkill> skill_;
    Callback handBack_;
    RefPtr<Sprite> baseIcon_;
    Vec2 focus_;  ///< Where the base item appears.
};
