/*
 * Builds the fixed picture of the battle, from the cover and background to the header, turn number
 * and actor layers, and keeps the counters up to date. The header sprite has to exist before
 * refreshHeader, and the turn label, found by its tag, before refreshTurnCounter. The steps of the
 * battle work through the three layers, so addLayers has to come before the first of them. The
 * cover hides the scene until liftCover fades it and hands control on.
 */
#include "Classes/battle/BattleLayout.h"
#include "Classes/battle/BattleScene.h"
#include "Classes/battle/actor/BattleEnemyLayer.h"
#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/input/BattleInputLayer.h"
#include "Classes/battle/input/BattleMenuLayer.h"
#include "Classes/model/ContentFolders.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/Motions.h"

void BattleScene::addCover() {
    Sprite* cover =
        addSprite(this, kCoverPicture, at::bottom(0, 0, 0).z(BattleZ::Banner).tag(BattleTag::Banner).anchor(0, 0));
    // Lets the labels fade together with the cover in liftCover; otherwise they would stay solid
    // until the cover is removed.
    cover->setCascadeOpacityEnabled(true);
    cover_ = cover;
    fadeIn(addLabel(cover, room->groupName, goldText(34), at::centre(0, 300).z(30)), 0.3f);
    fadeIn(addLabel(cover, room->questName, goldText(32, 3), at::centre(0, 240).z(30)), 0.3f);
    // A limit of zero or less means that the quest has no penalty rule to announce.
    if (room->turnLimit <= 0) return;
    const std::string rule = room->turnLimit.asString() + " ターン経過以降、ペナルティ発生！";
    fadeIn(addLabel(cover, "- 特別ルール -", goldText(34), at::centre(0, -250).z(30)), 0.5f);
    fadeIn(addLabel(cover, rule, {.size = 28, .color = {250, 250, 250}}, at::centre(0, -310).z(30)), 0.5f);
}

// `then` runs when the cover is fully transparent, just before it is removed. With no cover it
// runs at once, so a caller can rely on it either way.
void BattleScene::liftCover(float hold, float fade, std::function<void()> then) {
    if (!cover_) return then();
    cover_->runAction(act::seq(act::wait(hold), act::fadeOut(fade), std::move(then), act::removeSelf()));
}

Sprite* BattleScene::addBackground(int zOrder) {
    Sprite* picture = Sprite::tryCreate(backgroundFile(room));
    // A room whose own background cannot be loaded falls back to picture 1.
    if (!picture) picture = Sprite::create(Folder::picture(Folder::Backgrounds, "1"));
    // The anchor is the middle of the lower edge, so scaling in walkOn grows the picture up and
    // outwards from its foot.
    return addNode(this, picture, at::centre(0, -380).z(zOrder).anchor(0.5f, 0));
}

void BattleScene::addHud() {
    header = addSprite(this, "800.020.png", at::top().z(BattleZ::Header).tag(BattleTag::Header).anchor(0.5f, 1));
    refreshHeader();

    addLabel(this, "TURN", {.size = 12, .numerals = true}, at::top(45, -10, 0).z(BattleZ::HeaderItem));
    // The count is still 0 until turnCheck makes it 1 in the first turn, so 0 is shown as 1.
    addLabel(this, battleData->turn == 0 ? "1" : battleData->turn.asString(),
             {.size = 20, .outline = {{10, 10, 10, 255}, 3}, .numerals = true},
             at::top(45, -30, 0).z(BattleZ::HeaderItem).tag(BattleTag::TurnNumber));

    Sprite* frame = addSprite(this, kPanelPicture, at::bottom(0, -235).z(BattleZ::BottomFrame).anchor(0.5f, 0));
    addSprite(frame, "800.001.png", at::bottom(0, 235).z(10).anchor(0.5f, 0));

    // The menu button is left out in co-op and until the tutorial is done.
    if (isCoop() || tutorialNo < TutorialNo::Done) return;
    const auto openMenu = [this] {
        ZqSound::playSE(Se::Select);
        BattleMenuLayer* menu = BattleMenuLayer::create();
        menu->setBattleScene(this);
        addChild(menu, BattleZ::Overlay);
    };
    addButton(this, "800.000.png", openMenu, at::top(0, 0, 1).z(BattleZ::HeaderItem).anchor(1, 1));
}

void BattleScene::addLayers() {
    const auto adopt = [this](auto* layer, int zOrder) {
        // The layers reach the field, the step and the other layers through this pointer, so it is
        // set before they join the scene.
        layer->setMother(this);
        return addChild(layer, zOrder);
    };
    enemyLayer = adopt(BattleEnemyLayer::create(), BattleZ::Enemies);
    mobLayer = adopt(BattleMobLayer::create(), BattleZ::Party);
    inputLayer = adopt(BattleInputLayer::create(), BattleZ::Commands);
}

void BattleScene::refreshHeader() {
    // The counters are rebuilt from nothing each time, so old numbers do not pile up. Anything
    // else hung on the header would be lost with them.
    header->removeAllChildren();
    const auto addCounter = [this](const char* icon, float scale, float iconX, int count, float countX) {
        addSprite(header, icon, at::centre(iconX, 0).z(10))->setScale(scale);
        addLabel(header, std::to_string(count),
                 {.size = 21, .align = Align::Left, .outline = {{40, 40, 40, 255}, 3}, .numerals = true},
                 at::centre(countX, 8).z(11));
    };
    addCounter("800.300.png", 0.8f, -230, battleData->dropItems, -195);
    addCounter("003.201.png", 0.2f, -100, battleData->dropBox1, -67);
    addCounter("003.202.png", 0.2f, 30, battleData->dropBox2, 63);
    addCounter("003.203.png", 0.2f, 160, battleData->dropBox3, 193);
}

void BattleScene::refreshTurnCounter() {
    auto* number = getChildByTag<Label>(BattleTag::TurnNumber);
    number->setString(battleData->turn.asString());
    // The number starts invisible at double size, then fades in while it shrinks, slightly past
    // its normal size and back.
    number->setOpacity(0);
    number->setScale(2);
    number->runAction(act::spawn(act::fadeIn(0.2), act::backOut(act::scaleTo(0.4, 1))));
}

void BattleScene::StartLoading() {
    LoadingView::start(this);
}

void BattleScene::EndLoading() {
    LoadingView::endAll(this);
}
