#pragma once

#include "Classes/ui/MainLayers.h"

class MobStandObject;
class SwipeView;
class ZqObjMob;

/// The five units as pages to swipe through, under the figure of one member. The page shown is the selected unit.
class MobUnitLayer final : public MainLayers {
public:
    static MobUnitLayer* create();

    bool init() override;
    using MainLayers::onEnterTrasition;
    using MainLayers::onExitTrasition;
    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

    int getSwipeIndex() const;

private:
    void addPages();
    void changePage(int page);
    void showNextMember();
    void changeFigure();
    /// Scales the figure's new picture, and replaces the stats panel.
    void presentMember();
    ZqObjMob* shownMember() const;
    MobStandObject* figure() const;

    SwipeView* swipeView = nullptr;
    int unitIndex = 0;
    int memberIndex = 0;
};
