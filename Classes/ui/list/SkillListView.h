#pragma once

#include "Classes/ui/list/GridListView.h"
#include "Classes/ui/list/InfoPanel.h"

class ZqMstMobSkill;
class ZqMstSkill;
class ZqMstSkillValue;
class ZqObjMob;
class ZqObjSkill;

/// The grid of the player's skills, under a panel that describes the one last tapped.
class SkillListView final : public GridListView {
public:
    /// The five elements' bits are those of the creature list.
    enum Filter : int { kNoElement = 32, kAllAttributes = 63 };

    struct Setting final : GridSetting {
        static RefPtr<Setting> make() { return makeRef<Setting>(); }

        int filterMask = kAllAttributes;
    };

    /// The skill is null when a dimmed one was tapped.
    using SelectCallback = std::function<void(SkillListView*, ZqObjSkill*)>;

    static SkillListView* create(Setting* setting);
    /// Has the names of the player's skills drawn ahead, for a screen that is about to show this grid.
    static void prepareNames();

    void setSetting(Setting* value) { setting = value; }
    Setting* getSetting() const { return setting; }
    /// Without one, a tap opens the skill's detail.
    SkillListView* setSelectCallBack(SelectCallback callback);
    /// Dims the skills that the creature cannot carry. Call it before adding the view.
    SkillListView* setLimitMob(const ZqObjMob* creature);

    /// Applies the setting's filter.
    void actionRefresh();
    /// In the order shown.
    const RefVector<ZqObjSkill>& getListed() const { return filteredList; }

    void tableIconTouched(IconTable* table, int index) override;
    int tableIconMaxCount() override;
    Node* tableIconAtIndex(IconTable* table, int index) override;

private:
    GridSetting* gridSetting() const override { return setting; }
    void build() override;
    void _enableFilter();
    static int _convertFilterType(const ZqMstSkillValue& mainValue);
    void _changeDetail(const ZqMstSkill* skill);

    RefVector<ZqObjSkill> filteredList;
    RefPtr<const ZqMstMobSkill> limitSkills;
    RefPtr<Setting> setting;
    SelectCallback selectCallback;
    InfoPanel panel_;
};
