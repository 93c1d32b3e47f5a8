/*
 * Builds the frame and the reward rows of a list screen, and announces a reward once it has been
 * received.
 */
#include "Classes/launch/home/RewardListScreen.h"

#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/RewardView.h"
#include "Classes/ui/icon/DropIcon.h"

void RewardListScreen::addFrame(const std::string& title) {
    addTitle(title);
    addBackButton([this] { scene->goHome(); });
    addScrollView();
}

SpriteMenu* RewardListScreen::addRewardRow(int index, const ZqObjDrop* reward, Callback open) {
    SpriteMenu* row = addRowButton("101.121.png", index, guarded(Se::Select, std::move(open)));
    if (reward) cascadeLook(addNode(row, DropIcon::makeIcon(reward), at::centre(78, 0, 0).z(13)));
    return row;
}

void RewardListScreen::announce(const std::string& title, ZqObjDrop* reward, Callback then) {
    ZqSound::playSE(Se::Reward);
    // Without a reward the function ends here and `then` is dropped without being called, so a
    // caller must not put work there that has to happen in both cases.
    if (!reward) return;
    RewardView* view = RewardView::create(reward);
    view->setTitle(title);
    view->okCallback = std::move(then);
    scene->pushModalLayer(view, z::Alert);
}
