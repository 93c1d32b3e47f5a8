#pragma once

#include "Classes/ui/MainLayers.h"

class ZqMstMob;
class ZqObjMob;

/// The home screen: the selected unit's leader, and the ways to the quests, the events, the news, the missions and the
/// market. While the tutorial runs it closes most of them and starts the guide's next talk.
class HomeLayer final : public MainLayers {
public:
    static HomeLayer* create() { return createNode<HomeLayer>(); }

    bool init() override;
    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    void addLeader(ZqObjMob* leader);
    void addNamePlate(const ZqMstMob& species);
    void addQuestButton(bool enabled);
    void addEventButton(bool enabled);
    void addEventBanners();
    void addSideButtons(bool enabled);
    void startTalk(int tutorialNo);
    static void finishTutorial();
};
