/*
 * Shows a long grid with few nodes by building icons as they scroll into reach and removing them
 * as they leave. updateTableIcon sizes the content and goes to the top; after that each scroll
 * runs checkTableIcon, which asks the delegate for the icons not yet there. An icon's index is its
 * tag, and position and index are worked out from each other by arithmetic alone. A press is held
 * in selectedIndex, and touch end, cancel, scrolling and the long-press timer all finish it
 * through endPress.
 */
#include "Classes/ui/list/IconTable.h"

#include <algorithm>

namespace {

constexpr int kIconZ = 2;
constexpr double kLongPressSeconds = 0.4;
/// Rows are as high as the cells of a grid of this width.
constexpr float kNominalWidth = 720;

int whole(float value) {
    return static_cast<int>(value);
}

/// How many rows that many icons reach into.
int rowsOf(int icons, float columns) {
    // Adding 0.9 before truncating rounds up for fewer than ten columns: with 5, five icons give
    // 1.9 and so 1 row, six give 2.1 and so 2.
    return whole(static_cast<float>(icons) / columns + 0.9f);
}

}  // namespace

IconTable* IconTable::create(IconTableDelegate* delegate, Size viewSize) {
    IconTable* table = createNode<IconTable>(viewSize);
    table->setCascadeOpacityEnabled(true);
    table->setDelegate(delegate);
    return table;
}

void IconTable::onEnter() {
    ScrollView::onEnter();
    addTouchListener({
        .began = [this](const Touch& touch) { return onTouchBegan(touch); },
        .ended = [this](const Touch& touch) { onTouchEnded(touch); },
        .cancelled = [this](const Touch&) { endPress(); },
    });
}

void IconTable::onExit() {
    // Keeps the long-press timer from firing once the grid has left the stage.
    stopAllActions();
    ScrollView::onExit();
}

// Clearing selectedIndex drops a press under way: its timer then finds -1 and reports nothing. The
// content size must be set before icons are placed, since positions are measured from its top.
void IconTable::updateTableIcon() {
    selectedIndex = -1;
    removeAllChildren();
    if (iconCount() <= 0) return;
    _updateContentSize();
    checkTableIcon();
}

void IconTable::setOffset(Vec2 offset) {
    setContentOffset({0, std::clamp(offset.y, minContainerOffset().y, maxContainerOffset().y)});
}

Node* IconTable::getIconWithIndex(int index) const {
    return index < 0 ? nullptr : getChildByTag(index);
}

void IconTable::scrollViewDidScroll() {
    if (iconCount() <= 0) return;
    // Here rather than on "moved", where it would depend on which of the two listeners hears the touch first.
    if (isTouchMoved()) endPress();
    delegate->scrollViewDidScroll(this);
    checkTableIcon();
}

// firstRowDepth is how far the first row's top lies below the view's top, negative once scrolled
// past it. With cells of 144 and 5 columns, a depth of -520 gives (-520 + 72) / 144, cut to -3, so
// first is 15. The half cell keeps a row until it is that far out of view.
void IconTable::checkTableIcon() {
    const float cell = cellSize();
    const float viewHeight = getViewSize().height;
    const int slots = whole(whole((viewHeight + 2 * cell) / cell) * column);
    const int firstRowDepth =
        whole(-getContentOffset().y + viewHeight + spaceTop - getContainer()->getContentSize().height);
    const int first = std::max(0, -whole(whole((firstRowDepth + cell / 2) / cell) * column));
    const int end = std::min(iconCount(), first + slots);

    // Goes through a copy, because removing an icon changes the container's own list.
    for (Node* icon : RefVector<Node>(getContainer()->getChildren())) {
        if (icon->getTag() < first || icon->getTag() >= end) icon->removeFromParent();
    }
    for (int index = first; index < end; ++index) {
        // Icons still in range are kept, so their colour and running actions survive a scroll.
        if (getChildByTag(index)) continue;
        if (Node* icon = delegate->tableIconAtIndex(this, index)) {
            addChild(icon, kIconZ, index)->setPosition(_offsetFromIndex(index));
        }
    }
}

// Twelve icons in 5 columns make 3 rows of 144; with spaces of 80 and 160 the content is 672 high.
void IconTable::_updateContentSize() {
    setContentSize({getViewSize().width, rowHeight() * rowsOf(iconCount(), column) + spaceTop + spaceBottom});
    setContentOffset({0, minContainerOffset().y});
}

// In that content, with a view 720 wide, index 7 falls in row 2, place 2, and its centre is at x
// 360, y 376.
Vec2 IconTable::_offsetFromIndex(int index) const {
    const float cell = cellSize();
    const int row = rowsOf(index + 1, column);
    const float place = index - (row - 1) * column;
    const float height = getContainer()->getContentSize().height;
    return {whole(cell / 2 + place * cell), whole(height - row * cell + cell / 2 - spaceTop)};
}

// The reverse of _offsetFromIndex, with rows counted from 0: x 360, y 376 gives row 1 and index 7.
// Empty cells after the last icon give -1.
int IconTable::_indexFromOffset(Vec2 point) const {
    const Size content = getContainer()->getContentSize();
    if (!Rect({}, content).containsPoint(point)) return -1;
    const int row = whole((content.height - point.y - spaceTop) / rowHeight());
    const int index = whole(point.x / rowHeight() + row * column);
    return index >= 0 && index < iconCount() ? index : -1;
}

// Without a delegate the count is 0, which makes the callers stop before they use it.
int IconTable::iconCount() const {
    return delegate ? delegate->tableIconMaxCount() : 0;
}

float IconTable::cellSize() const {
    return getViewSize().width / column;
}

// 144 for 5 columns whatever the view's width; it equals cellSize when the view is 720 wide.
float IconTable::rowHeight() const {
    return kNominalWidth / column;
}

bool IconTable::onTouchBegan(const Touch& touch) {
    // The top strip of the view, spaceTop high, takes no press even when rows have scrolled
    // beneath it.
    if (iconCount() <= 0 || touch.location.y > getViewSize().height - spaceTop) return false;
    selectedIndex = _indexFromOffset(getContainer()->convertToNodeSpace(touch.location));
    if (selectedIndex < 0) return false;
    delegate->tableIconHighlight(this, selectedIndex);
    // The timer ends the press before it reports, so lifting the finger afterwards finds -1 and
    // does not count as a tap too.
    longPressAction = runAction(act::seq(act::wait(kLongPressSeconds), [this] {
        if (const int index = endPress(); index >= 0) delegate->tableIconLongTouched(this, index);
    }));
    return true;
}

// The press is ended first, so the highlight goes even when the finger lifts outside the view,
// which is no tap.
void IconTable::onTouchEnded(const Touch& touch) {
    const int index = endPress();
    if (index >= 0 && getViewRect().containsPoint(touch.location)) delegate->tableIconTouched(this, index);
}

// The index is cleared before the delegate is told, so a second call returns -1 and one press has
// one outcome.
int IconTable::endPress() {
    longPressAction.stop();
    const int index = std::exchange(selectedIndex, -1);
    if (index >= 0) delegate->tableIconUnhighlight(this, index);
    return index;
}
