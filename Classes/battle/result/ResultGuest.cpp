#include "Classes/battle/result/ResultGuest.h"

#include "Classes/battle/quest/GuestRow.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/IconOption.h"

namespace {

constexpr const char* kRequestTitle = "フレンド申請";

/// Empty for a failure after which the request can be made again.
std::string answerText(ApiStatus status, const std::string& name) {
    switch (status) {
        case ApiStatus::Ok: return "フレンド申請しました。";
        case ApiStatus::FriendListFull: return "現在フレンドが一杯のため\nフレンドの申請ができません。";
        case ApiStatus::AlreadyFriend: return fmt::format("「{}」\n\nは既にフレンドです。", name);
        case ApiStatus::RequestAlreadySent: return fmt::format("「{}」\n\nは既にフレンド申請中です。", name);
        case ApiStatus::RequestAlreadyWaiting:
            return fmt::format("「{}」\n\nから既に\nフレンド申請されています。", name);
        default: return {};
    }
}

}  // namespace

void ResultGuest::build() {
    SpriteMenu* button = addBlueButton(
        this, "確 認", [this] { confirm(); }, at::top(0, -1000).z(40).tag(kAutoFadeTag), 45, 5);
    button->setOpacity(0);
    button->runActionSafe(act::seq(act::wait(0.4), act::fadeIn(kFadeSeconds)));
    runAction(act::seq(addHead("ゲスト参加者"), [this] {
        startGuest();
        busy = false;
    }));
}

void ResultGuest::startGuest() {
    const std::string myId = ZqData::getInstance()->getUniqID();
    int rows = 0;
    for (ZqObjMember* fighter : result->getMember()) {
        if (fighter->ownerId != myId) addGuestRow(fighter, rows++);
    }
    if (rows == 0) guestRow::markEmpty(addRow(0, {}));
}

SpriteMenu* ResultGuest::addRow(int index, const Tap& tap) {
    const Place place = at::top(100, -300 - 180 * static_cast<float>(index)).z(20 + index).tag(kAutoFadeTag);
    SpriteMenu* row = addButton(this, guestRow::kPicture, tap, place);
    const float seconds = rowEntrySeconds(index);
    row->setOpacity(0);
    row->runActionSafe(act::spawn(act::moveBy(seconds, {-100, 0}), act::fadeIn(seconds)));
    return row;
}

void ResultGuest::addGuestRow(ZqObjMember* guest, int index) {
    SpriteMenu* row = addRow(index, [this, guest = RefPtr(guest)](SpriteMenu* tapped) { offerRequest(tapped, guest); });
    addLabel(row, guest->ownerName, {.size = 35, .align = Align::Left, .outline = guestRow::kNameOutline},
             at::centre(160, 10, 0).z(10));
    guestRow::addLeader(row, guest, MobIconOption::Plain);
}

void ResultGuest::offerRequest(SpriteMenu* row, ZqObjMember* guest) {
    if (busy) return;
    ZqSound::playSE(Se::Select);
    AlertView::ask(this, kRequestTitle, fmt::format("「{}」\n\nにフレンド申請しますか？", guest->ownerName),
                   [this, row, guest = RefPtr(guest)] { sendRequest(row, guest); });
}

void ResultGuest::sendRequest(SpriteMenu* row, const ZqObjMember* guest) {
    if (busy) return;
    busy = true;
    ZqApiFriend::send(guest->ownerId, whileAlive(this, [this, row, name = guest->ownerName](ApiStatus status) {
                          busy = false;
                          const std::string answer = answerText(status, name);
                          if (answer.empty()) return;
                          if (!status.ok()) ZqSound::playSE(Se::Error);
                          AlertView::tell(this, kRequestTitle, answer);
                          row->setEnable(false);
                      }));
}

void ResultGuest::confirm() {
    if (busy) return;
    ZqSound::playSE(Se::Decide);
    leave();
    result->endRestult();
}
