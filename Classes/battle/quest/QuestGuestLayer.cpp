/*
 * Builds the list from which the player picks a helper for a solo quest. The rows are drawn from
 * two lists in ZqData, the friends and the guests, so a reply from the server is stored there
 * before the rows are rebuilt. A fetch happens on entry if no guests are stored, and again on each
 * refresh. Choosing a row opens the confirmation screen and hands it the guest, if there is one.
 */
#include "Classes/battle/quest/QuestGuestLayer.h"

#include "Classes/battle/quest/GuestRow.h"
#include "Classes/battle/quest/QuestUnitSelectLayer.h"
#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr const char* kHelpPage = "bda38f198755f6ea4cee4891f560479a";
constexpr size_t kMaxFriends = 5;

// Friends come first and the limit counts them alone: seven rested friends and three guests give 5
// + 3 = 8 candidates. A missing list counts as an empty one.
RefVector<ZqObjFriend> gatherCandidates() {
    const ZqData* data = ZqData::getInstance();
    RefVector<ZqObjFriend> candidates;
    for (ZqObjFriend* known : orEmpty(data->friends)) {
        if (candidates.size() == kMaxFriends) break;
        // QuestUnitSelectLayer::startSingle moves friendTime 3600 seconds ahead, so a friend who
        // has just helped is left out until that time has come.
        if (known->status == ZqObjFriend::kFriend && known->friendTime <= Zq::getTimerNow())
            candidates.push_back(known);
    }
    for (ZqObjFriend* proposed : orEmpty(data->guests)) candidates.push_back(proposed);
    return candidates;
}

void describeGuest(Node* row, const ZqObjFriend* guest) {
    addLabel(row, guest->friendName, {.size = 28, .align = Align::Left, .outline = guestRow::kNameOutline},
             at::centre(170, 10, 0).z(10));
    guestRow::addLeader(row, guest, MobIconOption::Level);

    const auto stamp = [row](const std::string& text, float size, const Place& place) {
        addLabel(row, text, {.size = size, .color = {80, 65, 20}, .numerals = true}, place.z(30))->setRotation(-8);
    };
    stamp("RANK", 22, at::centre(-105, 20, 1));
    stamp(guest->friendRank.asString(), 35, at::centre(-100, -15, 1));
    if (guest->status != ZqObjFriend::kFriend) return;
    addLabel(row, "FRIEND", {.size = 28, .color = {230, 230, 130}, .outline = {{70, 70, 70, 250}, 5}, .numerals = true},
             at::top(5, -15).z(30));
}

}  // namespace

void QuestGuestLayer::onEnterTrasition(Callback done) {
    addTitle("ゲスト選択");
    addHistoryBackButton(History::Drop);
    addScrollView();
    // Guests stored by an earlier visit are used again. QuestModeLayer resets them when solo play
    // is chosen, which leads to a new fetch here.
    if (ZqData::getInstance()->guests) {
        reloadScrollView();
    } else {
        getGuest();
    }
    addRefreshButton([this] { getGuest(); });
    MainLayers::onEnterTrasition(std::move(done), kEntrySeconds);
}

void QuestGuestLayer::getGuest() {
    scene->StartLoading();
    ZqApiFriend::getGuest(whileAlive(this, [this](ApiStatus status, RecordList<ZqObjFriend> guests) {
        // After a failed request the stored guests stay as they were. The rows are still rebuilt,
        // so that going alone remains possible.
        if (status.ok()) ZqData::getInstance()->guests = std::move(guests);
        reloadScrollView();
        endLoadingThen([this] { showHelpOnce(HelpPopup::Guest, kHelpPage); });
    }));
}

void QuestGuestLayer::reloadScrollView() {
    const RefVector<ZqObjFriend> candidates = gatherCandidates();
    // One more than the candidates, for the row without a guest at index 0. Three candidates make
    // four rows, with the guests at 1 to 3.
    resetRows(std::ssize(candidates) + 1);
    addRow(nullptr, 0);
    for (int index = 1; ZqObjFriend * guest : candidates) addRow(guest, index++);
}

void QuestGuestLayer::addRow(ZqObjFriend* guest, int index) {
    // Both callbacks hold their own reference, because a refresh replaces the guest list from
    // which this record may come.
    const RefPtr<ZqObjFriend> kept = guest;
    const auto choose = [this, kept] {
        auto* confirmation = scene->nextLayer<QuestUnitSelectLayer>();
        if (confirmation && kept) confirmation->setGuest(kept);
    };
    SpriteMenu* row = addRowButton(guestRow::kPicture, index, guarded(Se::Select, choose));
    if (!guest) {
        guestRow::markEmpty(row);
        row->setLongTapCallback([](SpriteMenu*) {});
        return;
    }
    describeGuest(row, guest);
    row->setLongTapCallback(
        guarded(Se::Decide, [this, kept] { pushModal(MobStatusLayer::create(kept.get()), z::Detail); }));
}
