#pragma once

#include "Classes/model/master/ZqMstGacha.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/MainLayers.h"

/// What the gacha screen and the tutorial's trial gacha have in common: the banner, the way into the draw cut-scene,
/// and the exit.
class GachaScreen : public MainLayers {
public:
    bool init() override;
    using MainLayers::onExitTrasition;
    void onExitTrasition(Callback done) override;

protected:
    /// Of the screen and of its alerts.
    static constexpr const char* kTitle = "ガチャ";
    static constexpr float kCaptionSize = 32;
    /// The z-order and the tag of the child that slides out when the screen leaves.
    static constexpr int kShowcase = 20;

    /// A tap on the banner opens the web page; a swipe passes through it.
    void addBanner(Node* parent, const ZqMstGacha& gacha, const std::string& pageId, const Place& place);
    /// Plays the cut-scene, unless the reply brought no creatures.
    void showDraw(RecordList<ZqObjMob> drawn, ZqMstGacha* gacha);
};
