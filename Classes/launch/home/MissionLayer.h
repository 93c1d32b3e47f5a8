#pragma once

#include "Classes/launch/home/RewardListScreen.h"

class ZqObjMission;

/// The daily and the special missions with their progress. A tap on an achieved one claims its reward.
class MissionLayer final : public RewardListScreen {
public:
    static MissionLayer* create() { return createNode<MissionLayer>(); }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    enum class Tab { Daily, Special };

    void addTabs();
    void selectTab(Tab tab);
    void reloadScrollView();
    void addRow(RefPtr<ZqObjMission> mission, int index);
    void claim(const ZqObjMission& mission);

    Weak<SpriteMenu> dailyTab;
    Weak<SpriteMenu> specialTab;
    Tab selectedTab = Tab::Daily;
};
