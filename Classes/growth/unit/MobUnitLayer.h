#pragma once

#include "Classes/growth/shared/GrowthScreen.h"

class SwipeView;

/// The five units as pages to swipe through, under the figure of one member. The page shown is the selected unit.
class MobUnitLayer final : public GrowthScreen {
public:
    static MobUnitLayer* create() { return createNode<MobUnitLayer>(); }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

    int getSwipeIndex() const;

private:
    void addPages();
    void changePage(int page);
    void showNextMember();
    void changeFigure();
    void showStats();
    ZqObjMob* shownMember() const;
    MobStandObject* figure() const;

    SwipeView* swipeView = nullptr;
    int unitIndex = 0;
    int memberIndex = 0;
};
