/*
 * Lists the quest groups of the normal or the event tab and opens the one tapped. The tab is kept
 * in the preferences, which onEnterTrasition reads to choose between the cleared groups and the
 * events from the server. Either way reloadScrollView builds the rows from groups_, and on the
 * event tab a timer then refreshes them each second. Rows and groups are matched by position
 * alone, so whatever walks the list has to start at firstGroupRow. Co-op uses the same list with
 * one row put in front.
 */
#include "Classes/battle/quest/QuestGroupLayer.h"

#include "Classes/battle/quest/QuestListLayer.h"
#include "Classes/battle/quest/QuestRoomLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/net/ZqApiMaster.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "common/Settings.h"
#include "platform/core/Preferences.h"

namespace {

constexpr const char* kEventTabKey = "ZqAPP16_KEY_QUEST";
constexpr const char* kAlertTitle = "クエスト選択";
constexpr int kEventCacheSeconds = 59;
/// An event that lasts longer than this, just over 30 days, shows no countdown.
constexpr int kLongestCountdown = 2'595'599;
/// Getting past this group is reported to the attribution service.
constexpr int kTrackedGroup = 5;

// The "mode" of a room query.
constexpr int kNormalRooms = 1;
constexpr int kEventRooms = 2;

// The parts of an event's row.
constexpr int kStateTag = 20;
constexpr int kCountdownTag = 21;
constexpr Color kClosedTint{150, 150, 150};
constexpr const char* kRunning = "イベント開催中！";

bool isCoop() {
    return ZqData::getInstance()->questMode == QuestMode::Multi;
}

/// The row of the first group; in co-op the public rooms come before it.
int firstGroupRow() {
    return isCoop() ? 1 : 0;
}

bool hasBegun(const ZqMstQuestGroup& event) {
    return Zq::getTimerNow() >= event.startTime;
}

// The start belongs to the event and the end does not: one that runs from 1000 to 2000 is open at
// 1000 and closed at 2000.
bool hasEnded(const ZqMstQuestGroup& event) {
    return Zq::getTimerNow() >= event.endTime;
}

std::string countdownText(const ZqMstQuestGroup& event) {
    const ZqTimer* timer = ZqTimer::getInstance();
    if (!hasBegun(event)) return "開催まで あと" + timer->diffWithNow(event.startTime);
    return hasEnded(event) ? "CLOSE" : "終了まで あと" + timer->diffWithNow(event.endTime);
}

void showEnded(Node* row) {
    row->setColor(kClosedTint);
    Label* state = row->getChildByTag<Label>(kStateTag);
    state->setString("イベント終了");
    // The running caption pulses, so its action must stop before full opacity is set, or the text
    // would go on fading.
    state->stopAllActions();
    state->setOpacity(255);
}

// Relies on isOpen being up to date, which addGroupRow sees to just before the call.
void addEventState(Node* row, const ZqMstQuestGroup& event, const Place& heading) {
    if (event.isOpen) {
        pulse(addLabel(row, kRunning, {.size = 26, .outline = {{255, 50, 50, 255}, 4}}, heading.tag(kStateTag)), 100,
              1.5f, 1);
        // A long event gets no countdown label at all, which is why updateEventRow has to look
        // whether there is one.
        if (event.endTime - Zq::getTimerNow() > kLongestCountdown) return;
    } else {
        row->setColor(kClosedTint);
        addLabel(row, "開催予定", {.size = 26}, heading.tag(kStateTag));
        // An event that is not open has either not begun or is already over; having begun
        // therefore means over here.
        if (hasBegun(event)) showEnded(row);
    }
    addLabel(row, countdownText(event), {.size = 19, .align = Align::Right},
             at::bottom(-180, 38, 1).z(12).tag(kCountdownTag));
}

void updateEventRow(Node* row, ZqMstQuestGroup& event) {
    if (auto* countdown = row->getChildByTag<Label>(kCountdownTag)) countdown->setString(countdownText(event));
    const bool open = hasBegun(event) && !hasEnded(event);
    // Acts only on the change from closed to open, so the tint and the caption are not set again
    // every second.
    if (open && !event.isOpen) {
        event.isOpen = true;
        row->setColor(kWhite);
        row->getChildByTag<Label>(kStateTag)->setString(kRunning);
    } else if (hasEnded(event)) {
        event.isOpen = false;
        showEnded(row);
    }
}

}  // namespace

void QuestGroupLayer::onEnterTrasition(Callback done) {
    eventTab_ = Preferences::getBool(kEventTabKey);
    addTitle(eventTab_ ? "イベントクエスト" : "ノーマルクエスト");
    if (eventTab_) {
        loadEvents();
    } else {
        groups_ = ZqMaster::getInstance()->getQuestGroupCleared(ZqData::getInstance()->user->questProgress);
        reloadScrollView();
    }
    addTabButton();
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void QuestGroupLayer::onExitTrasition(Callback done) {
    // The timer goes first, because its callback walks groups_ and uses scrollView, both of which
    // are cleared next.
    ZqTimer::getInstance()->removePerSecondEvent(this);
    groups_.reset();
    scrollView = nullptr;
    ListScreen::onExitTrasition(std::move(done));
}

void QuestGroupLayer::loadEvents() {
    const auto showEvents = [this] {
        groups_ = ZqMaster::getInstance()->getQuestGroupEvent();
        reloadScrollView();
    };
    const ZqMaster* master = ZqMaster::getInstance();
    // A list up to 59 seconds old is shown again without a request: fetched at 1000, it serves
    // until 1059, and at 1060 a new one is loaded.
    if (master->eventGroups && Zq::getTimerNow() - master->eventFetchTime <= kEventCacheSeconds) return showEvents();
    ZqApiMaster::getQuestEvent(underListLoading([this, showEvents](ApiStatus status) {
        if (!status.ok()) return Zq::goTitleScene();
        // The fresh list may have other rows, so an offset kept from the old one no longer fits.
        savedOffset_.reset();
        showEvents();
    }));
}

void QuestGroupLayer::addTabButton() {
    const Rgba outline = eventTab_ ? Rgba{20, 20, 100, 250} : Rgba{100, 20, 20, 250};
    SpriteMenu* button = addCornerButton(eventTab_ ? "100.063.png" : "100.062.png", eventTab_ ? "ノーマル" : "イベント",
                                         {.size = 34, .outline = {outline, 3}}, [this] { switchTab(); });
    // In the tutorial's quest step the tab button stays visible but disabled, which keeps the
    // player on this tab.
    if (Zq::getTutorialNo() != TutorialNo::Quest) return;
    // Disabling stops the button's fade.
    button->setEnable(false);
    fadeIn(button);
}

void QuestGroupLayer::switchTab() {
    // The preference carries the new tab across the refresh; eventTab_ itself is not changed here.
    // The offset is dropped because it belongs to the other tab's list.
    Preferences::set(kEventTabKey, !eventTab_);
    savedOffset_.reset();
    scene->refreshLayer();
}

void QuestGroupLayer::reloadScrollView() {
    const RefVector<ZqMstQuestGroup>& groups = orEmpty(groups_);
    // With no groups there is neither a scroll view nor a timer, so updateEventRows does not run
    // without its list.
    if (groups.empty()) return;
    // A player with a single group has unlocked nothing yet, so there is nothing to announce.
    if (!eventTab_ && !isCoop() && groups.size() >= 2) announceNewGroup();

    addScrollView();
    // In co-op, 6 groups make 7 rows: the public rooms take row 0 and the first group row 1.
    resetRows(firstGroupRow() + std::ssize(groups), {.pitch = kQuestRowPitch, .entrySeconds = 0.19f});
    // Restored only after resetRows, which lays out the list for its number of rows.
    if (savedOffset_) scrollView->setContentOffset(*savedOffset_);
    if (isCoop())
        addQuestRow(
            0, "公開部屋を一覧で探す", [this] { openPublicRooms(); }, 28);
    for (int index = firstGroupRow(); ZqMstQuestGroup * group : groups) addGroupRow(group, index++);
    if (eventTab_) ZqTimer::getInstance()->addPerSecondEvent(this, [this](ZqTimer*) { updateEventRows(); });
}

void QuestGroupLayer::announceNewGroup() {
    ZqData* data = ZqData::getInstance();
    // Takes the first group for the newest, so this depends on the list being ordered with the
    // latest group in front.
    const int newest = groups_->front()->id;
    if (data->questGroup >= newest) return;
    // Reported while the old value is still stored: with 5 stored and 6 the newest, the event goes
    // out once, and the next visit finds 6 and returns above.
    if (data->questGroup == kTrackedGroup) {
        Zq::adjustEventTrack(common::Settings::current().attributionEvents.questUnlock, 0);
    }
    data->questGroup = newest;
    data->saveWithParam();
    tell("クエスト解放！", "おめでとうございます！\n\n新たなクエストが\n追加されました！");
}

void QuestGroupLayer::addGroupRow(ZqMstQuestGroup* group, int index) {
    // The row's callback holds its own reference, so the group stays valid after groups_ is reset
    // on leaving.
    SpriteMenu* row = addQuestRow(index, group->name, [this, group = RefPtr(group)] { openGroup(group); });
    // Normal groups are always open. For events this first value decides how the row is drawn, and
    // the timer keeps it current from then on.
    group->isOpen = !eventTab_ || (hasBegun(*group) && !hasEnded(*group));
    if (eventTab_) {
        addEventState(row, *group, headingPlace());
        addRowCreature(row, group->iconMobId);
    } else {
        addLabel(row, fmt::format("Time.{}", group->id), {.size = 30}, headingPlace());
    }
    if (isCoop() && group->singleOnly) {
        addLabel(row, "シングルのみ", {.size = 25, .color = {250, 240, 200}, .outline = {{90, 80, 20, 250}, 3}},
                 at::centre(-90, 35).z(30));
    }
}

void QuestGroupLayer::updateEventRows() {
    for (int index = firstGroupRow(); ZqMstQuestGroup * group : orEmpty(groups_)) {
        // The index moves on even when a row has no node, so the groups after it still meet their
        // own rows.
        if (Node* row = scrollView->getChildByTag(index++)) updateEventRow(row, *group);
    }
}

bool QuestGroupLayer::checkBoxSpace() {
    const ZqData* data = ZqData::getInstance();
    // The box must have at least one free place: 99 of 100 passes, 100 of 100 is refused.
    if (std::ssize(orEmpty(data->mobs)) < data->user->boxSize.getInt()) return true;
    refuse(kAlertTitle,
           "現在ヴァルノトボックスが\n一杯のため、\nクエスト選択できません。\n\n"
           "ボックスを拡張するか、\nヴァルノト強化や売却を行って\nボックスに空きを作って下さい。");
    return false;
}

void QuestGroupLayer::openPublicRooms() {
    if (!checkBoxSpace()) return;
    ZqSound::playSE(Se::Select);
    // Kept so that the list can return to the same place when the player comes back.
    savedOffset_ = scrollView->getContentOffset();
    const ValueMap query{{"mode", eventTab_ ? kEventRooms : kNormalRooms}};
    if (auto* rooms = scene->nextLayer<QuestRoomLayer>()) rooms->setParam(query);
}

void QuestGroupLayer::openGroup(ZqMstQuestGroup* group) {
    if (!checkBoxSpace()) return;
    if (isCoop() && group->singleOnly) return refuse(kAlertTitle, "こちらのクエストは\nシングルのみ挑戦可能です。");
    ZqSound::playSE(Se::Select);
    // A closed event answers the tap with the sound alone. The flag follows the clock each second,
    // so an event that ends while the list is shown can no longer be entered.
    if (!group->isOpen) return;
    savedOffset_ = scrollView->getContentOffset();
    if (auto* list = scene->nextLayer<QuestListLayer>()) list->setGroup(group);
}
