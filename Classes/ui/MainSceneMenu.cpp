/*
 * Turns touches on the bar into one of six columns and keeps two markers: shownMenu is the entry
 * that is lit, selectedMenu the one that was opened or marked last. A drag moves just the light,
 * and the release opens the lit entry through touchMenu, which calls the hub and then brings both
 * markers together. The hub pointer `scene` must be set before an entry is opened. During some
 * tutorial steps a filter narrows which entries respond.
 */
#include "Classes/ui/MainSceneMenu.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr int kEntryCount = 6;

/// The entry under the touch; kNone outside the bar.
int columnOf(const Touch& touch) {
    const Vec2 point = Zq::toVisiblePosition(touch);
    const float width = designSize().width;
    // The right edge is excluded so that the division below stays under six. On a width of 600
    // each column is 100 wide, and x = 250 gives column 2, kSkill.
    if (point.y > kMenuBarHeight || point.x < 0 || point.x >= width) return MainSceneMenu::kNone;
    return static_cast<int>(point.x / (width / kEntryCount));
}

}  // namespace

MainSceneMenu* MainSceneMenu::create() {
    return createNode<MainSceneMenu>();
}

void MainSceneMenu::onEnter() {
    Node::onEnter();
    setContentSize(designSize());
    for (int entry = 0; entry < kEntryCount; ++entry) {
        // Offsets from the middle that match the columns of columnOf: on a width of 600 they run
        // from -250 to 250 in steps of 100.
        const float x = designSize().width / 12 * static_cast<float>(2 * entry - 5);
        Sprite* button = addSprite(this, fmt::format("100.01{}.png", entry + 2), at::bottom(x, 0).z(1).anchor(0.5f, 0));
        buttons.push_back(button);
        normalFrames.push_back(button->getSpriteFrame());
    }
    addTouchListener({
        .swallow = true,
        .began = [this](const Touch& touch) { return onTouchBegan(columnOf(touch)); },
        .moved =
            [this](const Touch& touch) {
                const int column = columnOf(touch);
                if (column != kNone && column != shownMenu) _selectMenu(column);
            },
        .ended = [this](const Touch& touch) { onTouchEnded(columnOf(touch)); },
        .cancelled = [this](const Touch&) { onTouchEnded(kNone); },
    });
}

// Returning false declines the touch, so nothing is lit and no release follows. The entry already
// selected skips the tutorial check.
bool MainSceneMenu::onTouchBegan(int column) {
    if (column == kNone) return false;
    if (column != selectedMenu && !_checkTurorial(column)) return false;
    // The release opens the lit entry, so the light comes here even when this entry is the opened one.
    if (column != selectedMenu || column != shownMenu) _selectMenu(column);
    return true;
}

void MainSceneMenu::onTouchEnded(int column) {
    // Released outside the bar or cancelled: the light goes back to the selected entry and nothing
    // opens.
    if (column == kNone) return _selectMenu(selectedMenu);
    // The tutorial is asked again because the finger may have been dragged from a permitted entry
    // to another one.
    if (_checkTurorial(shownMenu)) touchMenu(shownMenu, true);
}

void MainSceneMenu::touchMenu(int entry, bool fromTouch) {
    if (!Zq::checkDays()) return;
    // Relies on the ScreenId values from Home on having the same order as kMenu. An entry whose
    // top screen is already current is not opened again.
    if (scene->currentLayer && scene->currentLayer->screenId == ScreenId::Home + entry) return;
    open(entry);
    // A touch has already moved the light while the finger was down, so normally just a call from
    // code has to do it here.
    if (!fromTouch || selectedMenu == kNone) _selectMenu(entry);
    selectedMenu = shownMenu = entry;
}

void MainSceneMenu::open(int entry) {
    switch (entry) {
        case kHome: return scene->goHome();
        case kVarnoth: return scene->goVarnoth();
        case kSkill: return scene->goSkill();
        case kGacha: return scene->goGacha();
        case kShop: return scene->goShop();
        case kOther: return scene->goOther();
    }
}

void MainSceneMenu::changeMenu(int entry) {
    selectedMenu = entry;
    _selectMenu(entry);
}

void MainSceneMenu::_selectMenu(int entry) {
    // The old entry goes dark before the new one lights up. For an entry that is lit already this
    // restarts its motion.
    _changeMenu(shownMenu, false);
    shownMenu = entry;
    _changeMenu(entry, true);
}

void MainSceneMenu::_changeMenu(int entry, bool on) {
    // Lets kNone through harmlessly, as when nothing has been lit yet.
    if (entry < 0 || entry >= std::ssize(buttons)) return;
    // Sounding on the dark half gives one sound per change, and none for the first entry to be
    // lit.
    if (!on) ZqSound::playSE(Se::Select);
    const SpriteFrame* frame =
        on ? SpriteFrameCache::getSpriteFrame(fmt::format("100.11{}.png", entry + 2)) : &normalFrames[entry];
    if (!frame) return;
    Sprite* button = buttons[entry];
    button->setSpriteFrame(*frame);
    // The hop of a lit button repeats for ever and would go on after the light has moved.
    button->stopAllActions();
    const float x = button->getPositionX();
    if (on) {
        button->runAction(act::easeOut(act::moveTo(0.2, {x, 15})));
        // The wait outlasts the 0.2 second rise, so the first hop starts from the raised position.
        button->runAction(act::forever(act::seq(act::wait(1.6), act::jumpBy(0.25, {}, 5, 1))));
    } else {
        button->runAction(act::backOut(act::moveTo(0.4, {x, 0})));
    }
}

bool MainSceneMenu::_checkTurorial(int entry) {
    switch (Zq::getTutorialNo()) {
        case TutorialNo::Quest: return entry == kHome;
        case TutorialNo::Fusion: return entry == kHome || entry == kVarnoth;
        case TutorialNo::Gacha: return entry == kHome || entry == kGacha;
        default: return true;
    }
}
