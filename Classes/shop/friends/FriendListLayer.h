#pragma once

#include "Classes/model/records/ZqObjFriend.h"
#include "Classes/ui/ListScreen.h"

/// The other players of one status: friends, requests received or requests sent. A row opens the player's leader; its
/// button removes the friend, accepts the request or withdraws it.
class FriendListLayer final : public ListScreen {
public:
    static FriendListLayer* create(ZqObjFriend::kStatus status = ZqObjFriend::kFriend);
    static const char* titleOf(ZqObjFriend::kStatus status);

    void onEnterTrasition(Callback done) override;

private:
    /// One change of a relation, with its texts.
    struct Change;

    void reloadScrollView();
    void addRow(ZqObjFriend* other, int index);

    void removeFriend(const ZqObjFriend& other);
    void confirmFriend(const ZqObjFriend& other);
    void cancelFriend(const ZqObjFriend& other);
    void propose(const ZqObjFriend& other, const Change& change);
    void onChanged(ApiStatus status, const Change& change, const std::string& quotedName);

    ZqObjFriend::kStatus status_ = ZqObjFriend::kFriend;
};
