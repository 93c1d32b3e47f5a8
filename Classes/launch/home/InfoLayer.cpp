/*
 * Lists the server's notices, taking the stored ones while they are recent and fetching them
 * otherwise. Both ways end in reloadScrollView, which sorts the list, keeps references in shown_,
 * builds a row for each notice and starts the refresh of the ages. A tap shows the notice at once
 * or, if it is unopened and has a present, asks the server first. Closing the detail after that
 * rebuilds the list and announces the present.
 */
#include "Classes/launch/home/InfoLayer.h"

#include <algorithm>

#include "Classes/launch/home/EventLayer.h"
#include "Classes/launch/home/InfoDetail.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/net/ZqApiInfo.h"
#include "Classes/ui/MainScene.h"

namespace {

// A list fetched at second 1000 is still used at 1899 and is fetched again from 1900.
constexpr int kFreshSeconds = 900;
constexpr int kAgeTag = 20;
constexpr int kDetailZ = 160;

std::string ageOf(const ZqObjInfo& info) {
    return ZqTimer::getInstance()->diffWithNow(info.time) + "前";
}

/// Unopened notices first, then the newer.
bool isListedBefore(const ZqObjInfo* a, const ZqObjInfo* b) {
    // If the flags differ, a goes first exactly when b is the opened one; only equal flags are
    // decided by time.
    return a->opened != b->opened ? b->opened : a->time > b->time;
}

}  // namespace

void InfoLayer::onEnterTrasition(Callback done) {
    addFrame("お知らせ");
    const ZqData& data = *ZqData::getInstance();
    if (data.infos && Zq::getTimerNow() - data.infoFetchTime < kFreshSeconds) {
        reloadScrollView();
    } else {
        ZqApiInfo::getInfo(underListLoading([this](ApiStatus status) {
            if (status.ok()) reloadScrollView();
        }));
    }
    addCornerButton("100.062.png", "イベント", {.size = 34, .outline = {{100, 60, 40, 255}, 4}},
                    [this] { pushModal(EventLayer::create(), z::WebDialog); });
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

void InfoLayer::onExitTrasition(Callback done) {
    // The event's callback captures this screen, so it has to be removed when the screen leaves.
    ZqTimer::getInstance()->removePerSecondEvent(this);
    ListScreen::onExitTrasition(std::move(done));
}

void InfoLayer::reloadScrollView() {
    RecordList<ZqObjInfo>& infos = ZqData::getInstance()->infos;
    if (infos) std::ranges::stable_sort(*infos, isListedBefore);
    shown_ = orEmpty(infos);
    resetRows(static_cast<int>(shown_.size()));
    for (int index = 0; ZqObjInfo * info : shown_) addRow(info, index++);
    ZqTimer::getInstance()->addPerSecondEvent(this, [this](ZqTimer*) { refreshAges(); });
}

void InfoLayer::addRow(RefPtr<ZqObjInfo> info, int index) {
    SpriteMenu* row = addRewardRow(index, info->reward, [this, info] { openNotice(info); });
    if (info->opened) row->setColor({150, 150, 150});
    addLabel(row, info->title, {.size = 28, .align = Align::Left, .outline = {{40, 40, 20, 250}, 3}},
             at::centre(160, 10, 0).z(10));
    addLabel(row, ageOf(*info), {.size = 25, .align = Align::Right, .color = {50, 50, 50}},
             at::bottom(-50, 50, 1).z(11).tag(kAgeTag));
}

void InfoLayer::refreshAges() {
    for (int index = 0; const ZqObjInfo* info : shown_) {
        // The tag looked up is the notice's index in shown_, so rows and shown_ must keep the same
        // order. An index without a row is skipped.
        if (Node* row = scrollView->getChildByTag(index++)) row->getChildByTag<Label>(kAgeTag)->setString(ageOf(*info));
    }
}

void InfoLayer::openNotice(const RefPtr<ZqObjInfo>& info) {
    // Only an unopened notice with a present goes to the server. One without a present is just
    // shown, and its flag stays as it is.
    if (info->opened || !info->reward) {
        showDetail(info);
        return;
    }
    ZqApiInfo::open(info, underLoading([this, info](ApiStatus status, ZqObjInfo*) {
                        if (status.ok()) onPresentCollected(info);
                    }));
}

InfoDetail* InfoLayer::showDetail(ZqObjInfo* info) {
    InfoDetail* detail = InfoDetail::create();
    detail->setInfo(info);
    pushModal(detail, kDetailZ);
    return detail;
}

void InfoLayer::onPresentCollected(const RefPtr<ZqObjInfo>& info) {
    ZqData& data = *ZqData::getInstance();
    info->opened = true;
    // The stored list may have been replaced since the row was built, so the record with the same
    // id is marked too, before resetInfoUnread runs.
    if (ZqObjInfo* current = findRecord(data.infos, &ZqObjInfo::id, info->id)) current->opened = true;
    data.resetInfoUnread();
    showDetail(info)->exitCallback = whileAlive(this, [this, info](MainScene* hub, MainLayers*) {
        reloadScrollView();
        announce("プレゼント", info->reward, [hub] { hub->updateHeader(); });
    });
}
