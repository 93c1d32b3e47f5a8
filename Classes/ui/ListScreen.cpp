/*
 * Lays out a scrolling column of rows. A screen calls `addScrollView`, then `resetRows`, which
 * stores the measures that `rowPlace` and the row slides read, and only then adds its rows.
 */
#include "Classes/ui/ListScreen.h"

#include "Classes/ui/Motions.h"

namespace {

constexpr int kRowZ = 20;
/// The first row begins below the header and the title.
constexpr float kListTop = kHeaderHeight + 100;

}  // namespace

void ListScreen::onExitTrasition(Callback done) {
    slideOut(getChildByTag(tag::Content), 0.1f, {getContentSize().width, 0});
    MainLayers::onExitTrasition(std::move(done), 0.15f);
}

void ListScreen::addScrollView() {
    removeChildByTag(tag::Content);
    scrollView = addChild(ScrollView::create(designSize()), z::Content, tag::Content);
    // The screen itself starts above the menu bar; this lowers the list so that it runs beneath
    // the bar.
    scrollView->setPosition(0, -kMenuBarHeight);
}

void ListScreen::resetRows(int count, const Rows& rows) {
    rows_ = rows;
    // With the default measures, three rows give 3 * 180 + 463 = 1003.
    const float height = static_cast<float>(count) * rows.pitch + rows.margin;
    scrollView->removeAllChildren();
    scrollView->setContentSize({getContentSize().width, height});
    scrollView->setContentOffset({0, designSize().height - height});
}

void ListScreen::resetRows(int count) {
    resetRows(count, Rows{});
}

Place ListScreen::rowPlace(int index, float raise) const {
    // The depth of a row's centre: by default 293 + 90 = 383 for row 0 and 563 for row 1.
    const float depth = kListTop + rows_.lowerBy + rows_.pitch * (static_cast<float>(index) + 0.5f);
    return at::top(100, raise - depth).z(kRowZ).tag(rows_.firstTag + index);
}

SpriteMenu* ListScreen::addRowButton(const std::string& picture, int index, const Tap& tap, bool enabled) {
    SpriteMenu* row = SpriteMenu::createAtlas(picture, tap.callback());
    if (!row) return nullptr;
    // Lets a drag that begins on a row go on to the list.
    row->setSwallowTouch(false);
    row->setEnable(enabled);
    slideRowIn(addNode(scrollView, row, rowPlace(index)), index);
    return row;
}

Sprite* ListScreen::addRowPlate(const std::string& picture, int index) {
    Sprite* row = addSprite(scrollView, picture, rowPlace(index));
    slideRowIn(row, index);
    return row;
}

void ListScreen::slideRowIn(Node* row, int index) const {
    cascadeLook(row);
    slideIn(row, rows_.entrySeconds > 0 ? rows_.entrySeconds : rowEntrySeconds(index), {-100, 0});
}
