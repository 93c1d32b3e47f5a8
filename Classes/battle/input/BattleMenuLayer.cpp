/*
 * Lays a dark menu over the running battle, from which the player can go back, switch auto mode or
 * abort the quest. The quest controls are built in onEnter from the scene's room, so
 * setBattleScene has to come first; without a scene the menu offers just the way back.
 */
#include "Classes/battle/input/BattleMenuLayer.h"

#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/input/AutoModeSwitch.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"

BattleMenuLayer* BattleMenuLayer::create() {
    return createNode<BattleMenuLayer>();
}

void BattleMenuLayer::onEnter() {
    Layer::onEnter();
    setContentSize(designSize());
    addUnderlay(this, 160);
    addBackButton();
    swallowTouches();
    if (scene_) addQuestControls();
}

void BattleMenuLayer::addBackButton() {
    const auto close = [this] {
        ZqSound::playSE(Se::Back);
        removeFromParent();
    };
    fadeInSafe(addButton(this, "100.033.png", "もどる", {.size = 36, .outline = {{180, 30, 30, 250}, 4}}, close,
                         at::top(0, -1050).z(10)),
               0.15f);
}

void BattleMenuLayer::addQuestControls() {
    const ZqObjRoom* room = scene_->getRoom();
    addLabel(this, room->groupName, goldText(34), at::top(0, -200).z(30));
    addLabel(this, room->questName, goldText(32, 3), at::top(0, -250).z(30));

    SpriteMenu* abort = SpriteMenu::createAtlas("100.020.png", [this](SpriteMenu*) { confirmAbort(); });
    abort->addLabel(makeLabel("クエストを中断する", rowCaption()));
    addNode(this, abort->setSwallowTouch(false), at::top(0, -400).z(20));

    const AutoModeSwitch::Layout layout{.captionY = 100, .buttonX = 180, .buttonScale = 1};
    addNode(this, createNode<AutoModeSwitch>(scene_, layout), at::top(0, -700).z(30));
}

void BattleMenuLayer::confirmAbort() {
    ZqSound::playSE(Se::Select);
    // The dialog hangs from the scene, not from the menu, so it can outlast the menu; whileAlive
    // ties the answer to the menu's life.
    AlertView::ask(
        scene_, "クエスト中断",
        "クエストを中断しますか？\n\n見つけたゴールドやアイテム\nヴァルノトたちは中断すると\n手に入りません。\n",
        whileAlive(this, [this] {
            // The abort comes first, because removal may destroy the menu, and scene_ is read from
            // it.
            scene_->abortQuest();
            removeFromParent();
        }));
}
