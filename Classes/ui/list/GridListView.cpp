/*
 * Runs the life of a scrolling list inside its parent. onEnter clears and resets the list and has
 * the subclass fill it through build; onExit stores the scroll offset in the shared setting, where
 * the addTable of a replacement list finds it. Subclasses share selectedIndex and busy, which
 * redraw holds while it exchanges the icons.
 */
#include "Classes/ui/list/GridListView.h"

#include "Classes/model/Element.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"

namespace {

constexpr float kSideMargin = 15;
constexpr int kDialogZ = 160;
constexpr int kDialogButtonTag = 80;

}  // namespace

// The size is taken from the parent before build, because addTable works out the grid's width from
// it. Clearing busy also matters after an interrupted redraw: the grid stops its actions on
// leaving, so the step that clears the flag may not have run.
void GridListView::onEnter() {
    Layer::onEnter();
    if (!gridSetting()) return;
    removeAllChildren();
    selectedIndex = -1;
    busy = false;
    setCascadeOpacityEnabled(true);
    setContentSize(getParent()->getContentSize());
    setPlacedByCorner(false);
    setAnchorPoint({0.5, 0});
    setPositionBP(0, 0, 0.5f);
    build();
}

void GridListView::onExit() {
    if (iconTable && gridSetting()) saveOffset();
    // The button is the hub's child and its callback holds this list, so it must not stay behind.
    if (dialogButton_) dialogButton_->removeFromParent();
    Layer::onExit();
}

// A press changes the colour alone and leaves the scale and opacity that select animates
// untouched.
void GridListView::tableIconHighlight(IconTable* table, int index) {
    if (Node* icon = table->getIconWithIndex(index)) icon->setColor({150, 150, 150});
}

void GridListView::tableIconUnhighlight(IconTable* table, int index) {
    if (Node* icon = table->getIconWithIndex(index)) icon->setColor(kWhite);
}

// Column and spaces come before updateTableIcon, which lays the grid out by them and goes to the
// top; the saved offset must therefore come last. It is clamped, so a list that has grown shorter
// still opens within its content. A parent 750 wide leaves a view of 720.
void GridListView::addTable(float y, float spaceTop, float spaceBottom) {
    iconTable = addChild(IconTable::create(this, {getContentSize().width - 2 * kSideMargin, designSize().height}), 1);
    iconTable->setPosition(kSideMargin, y);
    iconTable->setColumn(5);
    iconTable->setSpaceTop(spaceTop);
    iconTable->setSpaceBottom(spaceBottom);
    iconTable->updateTableIcon();
    const float saved = gridSetting()->savedOffsetY;
    if (saved != GridSetting::kNoOffset) iconTable->setOffset({0, saved});
}

void GridListView::saveOffset() {
    // An empty grid has no content to measure from: its offset would open the next, filled one at the bottom.
    gridSetting()->savedOffsetY = tableIconMaxCount() > 0 ? iconTable->getContentOffset().y : GridSetting::kNoOffset;
}

void GridListView::addDialogButton(const std::string& picture, const std::string& caption, const TextStyle& style,
                                   std::function<MainLayers*()> makeDialog) {
    MainScene* hub = ZqData::getInstance()->hubScene;
    if (!hub) return;
    const auto open = [this, hub, makeDialog = std::move(makeDialog)] {
        if (busy) return;
        ZqSound::playSE(Se::Select);
        hub->pushModalLayer(makeDialog(), kDialogZ);
    };
    dialogButton_ = addButton(hub, picture, caption, style, open,
                              at::top(-10, -223, 1).z(z::CornerButton).tag(kDialogButtonTag).anchor(1, 1));
    fadeIn(dialogButton_);
}

// whileHidden runs before the rebuild, so the new icons show whatever data it changed. The two
// moves of 50 cancel out, and a grid with icons comes back at its top, not at its former offset.
void GridListView::redraw(const Action& whileHidden) {
    busy = true;
    selectedIndex = -1;
    iconTable->runAction(act::seq(
        act::spawn(act::moveBy(0.1, {50, 0}), act::fadeOut(0.1)), whileHidden, [this] { iconTable->updateTableIcon(); },
        act::spawn(act::moveBy(0.1, {-50, 0}), act::fadeIn(0.1)), [this] { busy = false; }));
}

// The icon must be built at this moment, as it is used without a null test. It grows once, while
// the pulse repeats every 1.2 seconds.
void GridListView::select(int index, float scale) {
    selectedIndex = index;
    Node* icon = iconTable->getIconWithIndex(index);
    icon->runAction(act::backOut(act::scaleTo(0.2, scale)));
    icon->runAction(act::forever(act::seq(act::wait(0.2), act::fadeTo(0.5, 130), act::fadeIn(0.5))));
}

// The actions are stopped first, or the endless fade would overwrite the opacity set here. An icon
// no longer built is null and needs no reset.
void GridListView::deselect(float restingScale) {
    Node* icon = iconTable->getIconWithIndex(std::exchange(selectedIndex, -1));
    if (!icon) return;
    icon->stopAllActions();
    icon->setScale(restingScale);
    icon->setOpacity(255);
}

// Element 3 gives 4, which passes a mask of 5 (5 | 4 is 5); element 2 gives 2, which does not (5 |
// 2 is 7).
int GridListView::elementBit(int element) {
    return element >= Element::Fire && element <= Element::Dark ? 1 << (element - Element::Fire) : 0;
}
