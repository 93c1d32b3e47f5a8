/*
 * Declares the search screen, in which the search and the request are each split into a method
 * that starts the call and one that takes its reply.
 */
#pragma once

#include "Classes/ui/MainLayers.h"

class ZqObjFriend;
namespace engine {
class EditBox;
}

/// Finds another player by their nine-digit ID, and sends them a friend request.
class FriendSearchLayer final : public MainLayers {
public:
    static FriendSearchLayer* create() { return createNode<FriendSearchLayer>(); }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    void addIdField(Node* panel);
    void searchFriend();
    void onSearchResult(ApiStatus status, ZqObjFriend* found);
    void setFriend(const RefPtr<ZqObjFriend>& found);
    void startRequest(const RefPtr<ZqObjFriend>& other);
    void onRequestResult(ApiStatus status, const ZqObjFriend& other);

    // Set by addIdField during the entry, which must come before searchFriend reads it.
    engine::EditBox* idField_ = nullptr;
    // Weak, because a new search result removes the row that holds the button.
    Weak<SpriteMenu> requestButton_;
};
