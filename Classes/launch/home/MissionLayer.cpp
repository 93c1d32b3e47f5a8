/*
 * Shows the missions of the selected tab and lets the achieved ones be claimed. The list is
 * fetched only when ZqData holds none. reloadScrollView filters the missions by group, sorts them
 * and rebuilds the rows; it runs on entry, after a change of tab and after a successful claim.
 * percentOf decides both whether a row gets the clear mark and whether a tap on it may claim, so
 * the two agree.
 */
#include "Classes/launch/home/MissionLayer.h"

#include <algorithm>

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiMission.h"
#include "Classes/ui/Motions.h"
#include "common/Growth.h"

namespace {

// Groups from this number up are daily: 199 belongs to the special tab, 200 to the daily one.
constexpr int kFirstDailyGroup = 200;
constexpr int kAchieved = 100;
constexpr Color kUnselectedTab{100, 100, 100};

/// At most kAchieved. A mission that asks for nothing is achieved, as it is for the home screen's badge.
int percentOf(const ZqObjMission& mission) {
    if (mission.target <= 0) return kAchieved;
    const float share = static_cast<float>(mission.progress.getInt()) / static_cast<float>(mission.target.getInt());
    // The share is cut, not rounded, so 199 of 200 gives 99 and is not yet achieved. Progress past
    // the target, such as 5 of 3, gives 166 and is capped at 100.
    return std::min(common::truncate(share * 100), kAchieved);
}

}  // namespace

void MissionLayer::onEnterTrasition(Callback done) {
    addFrame("ミッション");
    addTabs();
    if (ZqData::getInstance()->missions) {
        reloadScrollView();
    } else {
        ZqApiMission::getMission(underListLoading([this](ApiStatus status) {
            if (status.ok()) reloadScrollView();
        }));
    }
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

void MissionLayer::onExitTrasition(Callback done) {
    // The plate carries kAutoFadeTag but the two tabs do not, so they are faded out by hand.
    fadeOutAndRemove(dailyTab);
    fadeOutAndRemove(specialTab);
    ListScreen::onExitTrasition(std::move(done));
}

void MissionLayer::addTabs() {
    Sprite* plate = addSprite(this, "101.129.png", at::top(0, -110).z(100).tag(kAutoFadeTag));
    fadeIn(plate);
    const auto addTab = [&](Tab tab, const char* picture, const char* caption, Rgba outline, float anchorX) {
        SpriteMenu* button =
            addButton(plate, picture, caption, {.size = 34, .outline = {outline, 4}},
                      guarded([this, tab] { selectTab(tab); }), at::centre().z(101).anchor(anchorX, 0.5f));
        // Both tabs start dark, and reloadScrollView lights the selected one. While the first
        // fetch is running neither is lit.
        button->setColor(kUnselectedTab);
        return button;
    };
    // Both buttons sit at the plate's centre and differ in their anchor: 0 puts the left edge
    // there and 1 the right edge, so the daily tab lies to the left and the special one to the
    // right.
    specialTab = addTab(Tab::Special, "101.131.png", "スペシャル", {100, 40, 100, 250}, 0);
    dailyTab = addTab(Tab::Daily, "101.130.png", "デイリー", {40, 100, 40, 250}, 1);
}

void MissionLayer::selectTab(Tab tab) {
    if (tab == selectedTab) return;
    ZqSound::playSE(Se::Select);
    selectedTab = tab;
    reloadScrollView();
}

void MissionLayer::reloadScrollView() {
    const bool daily = selectedTab == Tab::Daily;
    if (dailyTab) dailyTab->setColor(daily ? kWhite : kUnselectedTab);
    if (specialTab) specialTab->setColor(daily ? kUnselectedTab : kWhite);

    RefVector<ZqObjMission> missions = orEmpty(ZqData::getInstance()->missions);
    // Works on a local list, so the other tab's missions stay in ZqData. A mission goes when its
    // side differs from the tab: on the daily tab, group 150 gives false != true and is dropped.
    std::erase_if(missions,
                  [daily](const ZqObjMission* mission) { return (mission->groupId >= kFirstDailyGroup) != daily; });
    std::ranges::stable_sort(missions, {}, [](const ZqObjMission* mission) { return mission->groupId.getInt(); });
    resetRows(static_cast<int>(missions.size()), {.lowerBy = 50});
    for (int index = 0; ZqObjMission * mission : missions) addRow(mission, index++);
}

void MissionLayer::addRow(RefPtr<ZqObjMission> mission, int index) {
    SpriteMenu* row = addRewardRow(index, mission->reward, [this, mission] { claim(*mission); });
    addLabel(row, mission->text, {.size = 26, .align = Align::Left, .color = {20, 20, 20}},
             at::centre(160, 40, 0).z(10).anchor(0, 1))
        ->setDimensions(470);

    const int percent = percentOf(*mission);
    // A mission without a target shows no progress line, yet percentOf counts it as 100, so it
    // still gets the mark below.
    if (mission->showProgress > 0 && mission->target > 0) {
        addLabel(row, fmt::format("達成率　{}/{}({}%)", mission->progress, mission->target, percent),
                 {.size = 23, .color = {255, 240, 220}}, at::bottom(0, 25).z(11));
    }
    if (percent == kAchieved) {
        Label* mark = addLabel(row, "クリア", {.size = 42, .color = {245, 255, 190}, .outline = {{70, 80, 10, 255}, 5}},
                               at::top(80, -25, 0).z(30));
        pulse(mark, 80, 0.6f, 0.4f);
    }
}

void MissionLayer::claim(const ZqObjMission& mission) {
    // Every row can be tapped, so a mission that is not achieved is turned away here, before any
    // request.
    if (percentOf(mission) < kAchieved) return tell("ミッション未達成", "このミッションは\nまだクリアされていません。");

    // The reply replaces the missions, and their rewards with them.
    RefPtr<ZqObjDrop> reward;
    if (mission.reward) reward = mission.reward->copy();
    // The callback owns the copied reward until the reply comes. For a mission without one it
    // stays null, and announce then only plays the sound.
    const auto onReply = [this, reward](ApiStatus status) {
        if (!status.ok()) return;
        announce("ミッションクリア", reward);
        reloadScrollView();
    };
    ZqApiMission::clear(&mission, underLoading(onReply));
}
