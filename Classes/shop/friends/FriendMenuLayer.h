#pragma once

#include "Classes/ui/MenuScreen.h"

/// The way to the friend list, the two lists of requests, the search and the friend-point exchange.
class FriendMenuLayer final : public MenuScreen {
public:
    static FriendMenuLayer* create() { return createNode<FriendMenuLayer>(); }

    bool init() override;
    void onEnterTrasition(Callback done) override;
};
