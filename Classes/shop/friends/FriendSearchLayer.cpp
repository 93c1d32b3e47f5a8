/*
 * Lets the player enter an ID, shows the player found as a row, and sends that player a request.
 * The path runs from searchFriend through onSearchResult to setFriend, then from the row's button
 * through startRequest to onRequestResult. The entry panel and the found row are separate children
 * of the layer: the panel stays, while the row under tag::Content is replaced by each successful
 * search.
 */
#include "Classes/shop/friends/FriendSearchLayer.h"

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/shop/friends/FriendMenuLayer.h"
#include "Classes/shop/friends/FriendRequest.h"
#include "Classes/shop/friends/FriendRow.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/TextField.h"

namespace {

constexpr const char* kSearchTitle = "フレンド検索";
// Limits the field and is checked again on searching, as the field alone does not stop an ID that
// is too short.
constexpr int kIdLength = 9;
constexpr int kNoSuchPlayer = 311;

void addOwnId(Node* panel) {
    Node* plate = addPanel(panel, "100/300.png", {400, 60}, at::centre(0, 115).z(29).tag(kAutoFadeTag));
    addLabel(plate, "あなたのID", {.size = 32, .outline = {{50, 50, 50, 255}, 3}},
             at::centre(0, 60).z(30).tag(kAutoFadeTag));
    addLabel(plate, ZqData::getInstance()->UPID, {.size = 26, .numerals = true}, at::centre().z(30).tag(kAutoFadeTag));
}

}  // namespace

void FriendSearchLayer::onEnterTrasition(Callback done) {
    addTitle(kSearchTitle);
    addBackButtonTo<FriendMenuLayer>();
    // All that is on the panel fades in and out with it.
    Node* panel = addPanel(this, "100/301.png", {600, 450}, at::centre(0, 150).z(10).tag(kAutoFadeTag));
    fadeIn(panel);
    addOwnId(panel);
    addIdField(panel);
    fadeInSafe(
        addBlueButton(panel, "検 索", guarded([this] { searchFriend(); }), at::bottom().z(30).tag(kAutoFadeTag)));
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void FriendSearchLayer::onExitTrasition(Callback done) {
    // The found row carries tag::Content instead of kAutoFadeTag, so it is faded here by name.
    fadeOut(getChildByTag(tag::Content), 0.2f);
    MainLayers::onExitTrasition(std::move(done), 0.15f);
}

void FriendSearchLayer::addIdField(Node* panel) {
    idField_ = addEditBox(panel,
                          {.size = {400, 60},
                           .frame = "100/301.png",
                           .fontSize = 32,
                           .numerals = true,
                           .placeholder = "お友達のID",
                           .placeholderSize = 26,
                           .faintPlaceholder = true,
                           .maxLength = kIdLength,
                           .mode = EditBox::InputMode::Numeric},
                          at::centre(0, -75).z(20).tag(kAutoFadeTag));
    // Both hints are children of the field, so their offsets count from its centre: 80 above it
    // and 60 below.
    addLabel(idField_, "お友達のIDで検索して\nフレンド申請できます。", {.size = 30},
             at::centre(0, 80).z(32).tag(kAutoFadeTag));
    addLabel(idField_, "※半角数字9桁入力可能です。", {.size = 24}, at::centre(0, -60).z(32).tag(kAutoFadeTag));
}

void FriendSearchLayer::searchFriend() {
    const std::string id = idField_->getText();
    // The checks build on each other: "12a" fails here, "12345" fails on its length, and only nine
    // digits reach the conversion to a number below. An empty text is turned away by the length
    // check at the latest.
    if (!Zq::isDigit(id)) return refuse(kSearchTitle, "お友達のIDは数字のみで\n入力してください。");
    if (id.size() != kIdLength) return refuse(kSearchTitle, "お友達のIDは\n半角数字の9桁を\n入力してください。");
    if (Zq::toMoney(id) == ZqData::getInstance()->UPID) {
        return refuse(kSearchTitle, "自分のIDを\n検索することはできません。");
    }
    ZqSound::playSE(Se::Decide);
    ZqApiFriend::search(id,
                        underLoading([this](ApiStatus status, ZqObjFriend* found) { onSearchResult(status, found); }));
}

void FriendSearchLayer::onSearchResult(ApiStatus status, ZqObjFriend* found) {
    if (status.ok()) {
        setFriend(found);
        tell(kSearchTitle, fmt::format("「{}」\nさんが見つかりました！", found->friendName));
    } else if (status == kNoSuchPlayer) {
        // Takes away the row of an earlier search, which would otherwise stand beside the message
        // that nobody was found. Other failures leave that row in place.
        removeChildByTag(tag::Content);
        tell(kSearchTitle, "お友達を見つけることが\nできませんでした。\n\n入力したIDが誤っている\n可能性があります。");
    }
}

void FriendSearchLayer::setFriend(const RefPtr<ZqObjFriend>& found) {
    // With the old row removed first, at most one child carries the tag that the exit and the next
    // search look for.
    removeChildByTag(tag::Content);
    // Both taps of the row hold a reference to the record, so it lives as long as the row does.
    const auto showLeader = [this, found] { pushModal(MobStatusLayer::create(found.get()), z::Detail); };
    SpriteMenu* row =
        addButton(this, "101.121.png", guarded(Se::Select, showLeader), at::centre(0, -250).z(40).tag(tag::Content));
    fadeInSafe(row);
    friendRow::addPlayer(row, *found, 35, 160);
    requestButton_ = friendRow::addAction(row, friendRow::ButtonColor::Blue, "申請",
                                          guarded(Se::Select, [this, found] { startRequest(found); }));
}

void FriendSearchLayer::startRequest(const RefPtr<ZqObjFriend>& other) {
    ask(friendRequest::kTitle, friendRequest::question(other->friendName), [this, other] {
        if (busy) return;
        ZqApiFriend::send(other->friendUniqId,
                          underLoading([this, other](ApiStatus status) { onRequestResult(status, *other); }));
    });
}

void FriendSearchLayer::onRequestResult(ApiStatus status, const ZqObjFriend& other) {
    const auto outcome = friendRequest::outcome(status, other.friendName);
    // Without a text the button stays enabled, and the player can send the request again.
    if (!outcome) return;
    status.ok() ? tell(friendRequest::kTitle, *outcome) : refuse(friendRequest::kTitle, *outcome);
    // Reached after success and after a refusal with a text, such as an existing friendship, where
    // sending again would bring nothing new. The row may have gone by now, hence the test.
    if (requestButton_) requestButton_->setEnable(false);
}
