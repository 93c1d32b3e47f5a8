/*
 * Fills the friend menu when the screen is entered. Each entry creates its target only when tapped
 * and hands it to the scene, which changes to it.
 */
#include "Classes/shop/friends/FriendMenuLayer.h"

#include "Classes/launch/settings/OtherMenuLayer.h"
#include "Classes/shop/friends/FriendListLayer.h"
#include "Classes/shop/friends/FriendSearchLayer.h"
#include "Classes/shop/menu/ShopItemListLayer.h"
#include "Classes/ui/MainScene.h"

bool FriendMenuLayer::init() {
    screenId = ScreenId::Friends;
    captionOutline = {60, 60, 30, 250};
    return MainLayers::init();
}

void FriendMenuLayer::onEnterTrasition(Callback done) {
    // Caption and target come from the same status, so an entry reads like the title of the list
    // it opens. The status is captured by value, as the tap comes long after this call.
    const auto list = [this](ZqObjFriend::kStatus status) -> MenuEntry {
        return {FriendListLayer::titleOf(status),
                [this, status] { scene->changeLayer(FriendListLayer::create(status)); }};
    };
    addTitle("フレンドメニュー");
    addBackButtonTo<OtherMenuLayer>();
    addMenu({
        list(ZqObjFriend::kFriend),
        list(ZqObjFriend::kRequestReceived),
        list(ZqObjFriend::kRequestSent),
        {"フレンド検索", [this] { scene->changeLayer(FriendSearchLayer::create()); }},
        {"ポイント交換", [this] { scene->changeLayer(ShopItemListLayer::create(ShopItemListLayer::kExchange)); }},
    });
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}
