/*
 * Moves the whole layer sideways under the finger, with the pages as children side by side. A
 * touch goes from pressed to dragging once it leaves the dead zone; its release picks a page, and
 * _actionReset slides the layer to where restingPosition puts that page. While the slide after a
 * release runs, new touches are refused. A drag that leaves the touch area slides back at once and
 * ignores the rest of that touch.
 */
#include "Classes/ui/SwipeView.h"

#include <cmath>

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/MainScene.h"

namespace {

constexpr float kDeadZone = 25;
/// A drag turns the page when it is longer than the page's width divided by this.
constexpr float kTurnDivisor = 5.5f;

bool isHubBusy() {
    const MainScene* hub = ZqData::getInstance()->hubScene;
    return hub && hub->busy;
}

}  // namespace

SwipeView* SwipeView::create() {
    return create({{}, designSize()});
}

SwipeView* SwipeView::create(Rect page) {
    auto* pager = createNode<SwipeView>();
    pager->pageRect = page;
    return pager;
}

void SwipeView::onEnter() {
    Layer::onEnter();
    setContentSize(pageRect.size);
    setPosition(restingPosition());
    setCascadeOpacityEnabled(true);
    addTouchListener({
        .began = [this](const Touch& touch) { return onTouchBegan(touch.location); },
        .moved = [this](const Touch& touch) { onTouchMoved(touch.location); },
        .ended = [this](const Touch& touch) { onTouchEnded(touch.location); },
        .cancelled =
            [this](const Touch&) {
                if (state == kSwipeDragging) _actionReset();
            },
    });
}

// The count so far serves as the page's place, z order and tag: with pages 640 wide, the third
// stands at x 1280.
void SwipeView::addInnerLayer(Layer* page) {
    page->setContentSize(pageRect.size);
    page->setPosition(pageRect.size.width * static_cast<float>(pageCount), 0);
    addChild(page, pageCount, pageCount);
    ++pageCount;
}

void SwipeView::setIndex(int page) {
    // Pages must be added before one can be chosen; an index out of range changes nothing.
    if (page < 0 || page >= pageCount) return;
    index = page;
    setPosition(restingPosition());
}

bool SwipeView::onTouchBegan(Vec2 point) {
    // A zero start means that no touch is under way, and onTouchMoved then does nothing.
    touchStart = {};
    if (state == kSwipeSnapping || isHubBusy()) return false;
    // Ends kSwipeLeft too, which the slide back leaves in place.
    state = kSwipeIdle;
    // Taken anew at each touch, since the scene moves its layer when the window changes shape.
    touchRect = {getParent()->convertToWorldSpace(pageRect.origin), pageRect.size};
    if (!touchRect.containsPoint(point)) return false;
    state = kSwipePressed;
    touchStart = point;
    return true;
}

void SwipeView::onTouchMoved(Vec2 point) {
    if (touchStart == Vec2{} || state == kSwipeLeft) return;
    const Vec2 dragged = point - touchStart;
    // The dead zone holds only until the drag begins; after that the layer follows the finger even
    // close to the start.
    if (state == kSwipePressed && std::abs(dragged.x) <= kDeadZone && std::abs(dragged.y) <= kDeadZone) return;
    if (touchRect.containsPoint(point)) {
        state = kSwipeDragging;
        // Whole units only: on page 1 of pages 640 wide with origin 0, a drag of -60.7 gives -60 -
        // 640 = -700.
        setPositionX(std::trunc(std::trunc(dragged.x) + restingPosition().x));
    } else {
        state = kSwipeLeft;
        _actionReset();
    }
}

void SwipeView::onTouchEnded(Vec2 point) {
    if (state != kSwipeDragging) return;
    ZqSound::playSE(Se::Swipe);
    const int leftward = static_cast<int>(touchStart.x - point.x);
    // A drag to the left asks for the next page, one to the right for the page before.
    const int wanted = index + (leftward >= 1 ? 1 : -1);
    // With a width of 640 the limit is 116, so 117 turns the page and 116 does not. Beyond the
    // first or last page the layer just slides back.
    if (std::abs(leftward) > static_cast<int>(pageRect.size.width / kTurnDivisor) && wanted >= 0 &&
        wanted < pageCount) {
        // Set before _actionReset, which takes its target from the index.
        index = wanted;
        state = kSwipeSnapping;
        if (changeIndexCallback) changeIndexCallback(this, index);
    }
    _actionReset();
}

void SwipeView::_actionReset() {
    if (state != kSwipeLeft) state = kSwipeSnapping;
    runAction(act::seq(act::backOut(act::moveTo(0.3, restingPosition())), [this] {
        // After kSwipeLeft a new touch may begin during the slide; the test keeps the end of the
        // slide from clearing that touch's state.
        if (state == kSwipeSnapping) state = kSwipeIdle;
    }));
}

Vec2 SwipeView::restingPosition() const {
    // The layer moves left by one width for each page: index 2 with a width of 640 rests 1280 left
    // of the origin.
    return pageRect.origin - Vec2{pageRect.size.width * static_cast<float>(index), 0};
}
