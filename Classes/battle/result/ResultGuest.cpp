/*
 * Lists the other fighters of the battle and lets the player send each a friend request. build()
 * shows the head, then startGuest() adds the rows and the page becomes ready. A tapped row asks
 * first through offerRequest(), and sendRequest() calls the server. The page has no onTap(), so
 * its buttons check busy for themselves. confirm() ends the results.
 */
#include "Classes/battle/result/ResultGuest.h"

#include "Classes/battle/quest/GuestRow.h"
#include "Classes/battle/result/BattleResult.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/shop/friends/FriendRequest.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/IconOption.h"

void ResultGuest::build() {
    SpriteMenu* button = addBlueButton(
        this, "確 認", [this] { confirm(); }, at::top(0, -1000).z(40).tag(kAutoFadeTag), 45, 5);
    button->setOpacity(0);
    // The button may appear before the head is done, but confirm() ignores it until busy is
    // cleared.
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
        // The player's own creatures are left out. The row number grows only for a row that is
        // added, so no gap is left.
        if (fighter->ownerId != myId) addGuestRow(fighter, rows++);
    }
    // A battle without other players still gets one row, with no tap action, marked as empty.
    if (rows == 0) guestRow::markEmpty(addRow(0, {}));
}

SpriteMenu* ResultGuest::addRow(int index, const Tap& tap) {
    // The row starts 100 to the right of its place and slides left while it fades in. Row 2 stands
    // at -300 - 360 = -660 from the top.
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
    AlertView::ask(this, friendRequest::kTitle, friendRequest::question(guest->ownerName),
                   [this, row, guest = RefPtr(guest)] { sendRequest(row, guest); });
}

void ResultGuest::sendRequest(SpriteMenu* row, const ZqObjMember* guest) {
    // busy is checked again because the question is answered some time after the tap that opened
    // it.
    if (busy) return;
    busy = true;
    // While the request runs, busy stops confirm() and further requests. The reply uses the page
    // and the row, hence whileAlive, and it holds its own copy of the name.
    ZqApiFriend::send(guest->ownerId, whileAlive(this, [this, row, name = guest->ownerName](ApiStatus status) {
                          busy = false;
                          const auto answer = friendRequest::outcome(status, name);
                          // Without an answer to show, the row stays enabled and can be tapped
                          // again. Any answer, even for a failed status, disables it.
                          if (!answer) return;
                          if (!status.ok()) ZqSound::playSE(Se::Error);
                          AlertView::tell(this, friendRequest::kTitle, *answer);
                          row->setEnable(false);
                      }));
}

void ResultGuest::confirm() {
    if (busy) return;
    ZqSound::playSE(Se::Decide);
    leave();
    result->endRestult();
}
