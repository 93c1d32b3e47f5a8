/*
 * Shows the stored friend records of one status and lets the player change a relation from its
 * row. Entering draws from the stored list or fetches it first, and both ways lead to
 * reloadScrollView, which filters by status_ and builds one row for each record left. A row's
 * button calls one of three short methods that fill a Change; propose and onChanged then carry it
 * through the question, the request and the reply. The three changes therefore differ only in
 * their data.
 */
#include "Classes/shop/friends/FriendListLayer.h"

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/shop/friends/FriendMenuLayer.h"
#include "Classes/shop/friends/FriendRow.h"

namespace {

/// A stored list of at most this age is shown without asking the server.
constexpr int kFreshSeconds = 29;

}  // namespace

struct FriendListLayer::Change {
    void (*operation)(const std::string& uniqId, const ApiReply<>& callback);
    const char* title;
    const char* question;  ///< This and `done` follow the player's name.
    const char* done;
    // Null for a change without a text for this case; onChanged then says nothing on that status.
    const char* listFull = nullptr;
};

FriendListLayer* FriendListLayer::create(ZqObjFriend::kStatus status) {
    auto* layer = createNode<FriendListLayer>();
    layer->status_ = status;
    return layer;
}

const char* FriendListLayer::titleOf(ZqObjFriend::kStatus status) {
    if (status == ZqObjFriend::kFriend) return "フレンドリスト";
    return status == ZqObjFriend::kRequestReceived ? "フレンド承諾待ち" : "フレンド申請中";
}

void FriendListLayer::onEnterTrasition(Callback done) {
    addTitle(titleOf(status_));
    addBackButtonTo<FriendMenuLayer>();
    addScrollView();
    const ZqData& data = *ZqData::getInstance();
    // An age of exactly 29 seconds still counts as fresh, and 30 leads to a fetch. A missing list
    // is fetched whatever the stored time says.
    if (data.friends && Zq::getTimerNow() - data.friendFetchTime <= kFreshSeconds) {
        reloadScrollView();
    } else {
        ZqApiFriend::getFriend(underListLoading([this](ApiStatus status) {
            if (status.ok()) reloadScrollView();
        }));
    }
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

void FriendListLayer::reloadScrollView() {
    // The filter erases from this local list, so the records of the other statuses stay in the
    // stored one for their own screens. A list that is not there yet gives zero rows.
    RefVector<ZqObjFriend> listed = orEmpty(ZqData::getInstance()->friends);
    std::erase_if(listed, [this](const ZqObjFriend* other) { return other->status != status_; });
    resetRows(std::ssize(listed));
    for (int index = 0; ZqObjFriend * other : listed) addRow(other, index++);
}

void FriendListLayer::addRow(ZqObjFriend* other, int index) {
    // The RefPtr keeps the record alive for as long as the row can be tapped, even if the stored
    // list is replaced meanwhile.
    const auto showLeader = [this, other = RefPtr(other)] {
        pushModal(MobStatusLayer::create(other.get()), z::Detail);
    };
    SpriteMenu* row = addRowButton("101.121.png", index, guarded(Se::Select, showLeader));
    friendRow::addPlayer(row, *other, 30, 170);

    using enum friendRow::ButtonColor;
    const auto offer = [&](friendRow::ButtonColor color, const char* caption, auto action) {
        friendRow::addAction(row, color, caption,
                             guarded(Se::Select, [this, action, other = RefPtr(other)] { (this->*action)(*other); }));
    };
    switch (status_) {
        case ZqObjFriend::kFriend: return offer(Red, "削除", &FriendListLayer::removeFriend);
        case ZqObjFriend::kRequestReceived: return offer(Blue, "承諾", &FriendListLayer::confirmFriend);
        case ZqObjFriend::kRequestSent: return offer(Red, "取消", &FriendListLayer::cancelFriend);
    }
}

void FriendListLayer::removeFriend(const ZqObjFriend& other) {
    propose(other, {.operation = ZqApiFriend::fdelete,
                    .title = "フレンド削除",
                    .question = "さんをフレンドから\n削除しますか？",
                    .done = "さんをフレンドから\n削除しました。"});
}

void FriendListLayer::confirmFriend(const ZqObjFriend& other) {
    propose(other, {.operation = ZqApiFriend::confirm,
                    .title = "フレンド承諾",
                    .question = "さんをフレンド登録しますか？",
                    .done = "さんをフレンド登録しました！",
                    .listFull = "相手もしくはあなたのフレンド数が\n上限達しているため\nフレンド登録ができません。\n\n"
                                "フレンド数には申請中も\n数に含まれます。"});
}

void FriendListLayer::cancelFriend(const ZqObjFriend& other) {
    // Withdrawing a request uses the same server call as removing a friend; only the texts differ.
    propose(other, {.operation = ZqApiFriend::fdelete,
                    .title = "フレンド申請取消",
                    .question = "フレンド申請を取り消しますか？",
                    .done = "さんのフレンド申請を\n取り消しました。"});
}

// Name and id are copied, as the reply replaces the list that holds the record.
void FriendListLayer::propose(const ZqObjFriend& other, const Change& change) {
    const std::string quotedName = fmt::format("「{}」\n\n", other.friendName);
    // The change is captured by value, because the caller's temporary is gone when the player
    // answers. Its texts are string literals, so the copied pointers stay valid.
    ask(change.title, quotedName + change.question, [this, change, quotedName, uniqId = other.friendUniqId] {
        // Tested when the answer comes, since something else may have begun while the question was
        // open.
        if (busy) return;
        change.operation(uniqId, underLoading([=, this](ApiStatus status) { onChanged(status, change, quotedName); }));
    });
}

void FriendListLayer::onChanged(ApiStatus status, const Change& change, const std::string& quotedName) {
    if (status.ok()) {
        tell(change.title, quotedName + change.done);
        reloadScrollView();
    } else if (status == ApiStatus::FriendListFull && change.listFull) {
        tell(change.title, change.listFull);
    }
}
