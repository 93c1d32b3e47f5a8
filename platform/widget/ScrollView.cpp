/*
 * Moves a container behind a fixed window. Touch handlers move it directly while a finger is down,
 * and update turns the distance dragged in each frame into a velocity; after release, update lets
 * glide carry that velocity on and pull the content back inside its limits. Limits are computed
 * from the sizes when needed, so they follow a change of content size at once.
 */
#include "platform/widget/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"

namespace engine {

namespace {
constexpr float kDragThreshold = 15;
constexpr float kPointsPerNotch = 110;
/// How far the content may show beyond each side, so that an icon that swells at the edge stays whole.
constexpr float kSideBleed = 15;
/// How much of a drag beyond the ends the content follows.
constexpr float kEdgeGive = 0.4f;
// Rates of exponential decay, per second.
constexpr float kFriction = 3;
// Beyond an end, speed dies within a few frames: at 60 frames a second about half is left after
// each.
constexpr float kEdgeFriction = 40;
constexpr float kSpring = 16;
constexpr float kVelocitySmoothing = 25;
// In points per second.
constexpr float kRestingSpeed = 20;
constexpr float kTopSpeed = 6000;

// The share left after this time. Two half steps multiply to one whole step, so motion hardly
// depends on the frame rate.
float decay(float rate, float seconds) {
    return std::exp(-rate * seconds);
}
}  // namespace

ScrollView* ScrollView::create(Size viewSize) {
    return createNode<ScrollView>(viewSize);
}

ScrollView::ScrollView(Size viewSize) : container_(addChild(Layer::create())), viewSize_(viewSize) {
    // The container is added before this call; children added later go into it.
    forwardChildrenTo(container_);
    ScrollView::setContentSize(viewSize);
    addTouchListener({.began = [this](const Touch& touch) { return beginDrag(touch); },
                      .moved = [this](const Touch& touch) { drag(touch); },
                      .ended = [this](const Touch&) { endDrag(); },
                      .cancelled = [this](const Touch&) { endDrag(); },
                      .wheel = [this](Vec2 location, float notches) { return turnWheel(location, notches); }});
    scheduleUpdate();
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // A drag that was under way when the view left the stage never ended.
    if (dragging_) endDrag();
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect({}, viewSize_));
}

void ScrollView::setContentSize(Size size) {
    Layer::setContentSize(size);
    container_->setContentSize(size);
}

void ScrollView::setCascadeOpacityEnabled(bool enabled) {
    Layer::setCascadeOpacityEnabled(enabled);
    container_->setCascadeOpacityEnabled(enabled);
}

void ScrollView::setContentOffset(Vec2 offset) {
    // Unlike moveTo, this does not limit itself to real changes: listeners are told even when the
    // offset stays the same.
    gliding_ = false;
    velocity_ = 0;
    container_->setPosition(offset);
    scrollViewDidScroll();
}

Vec2 ScrollView::minContainerOffset() const {
    // A view of 400 with content of 1000 runs from -600 to 0; with content of 300 both limits are
    // 100.
    return {0, viewSize_.height - container_->getContentSize().height};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, std::max(minContainerOffset().y, 0.0f)};
}

void ScrollView::scrollViewDidScroll() {
    if (didScroll) didScroll();
}

float ScrollView::overshoot(float y) const {
    // Signed: with limits -600 and 0, an offset of 20 gives 20 and -650 gives -50.
    return y - std::clamp(y, minContainerOffset().y, maxContainerOffset().y);
}

void ScrollView::moveTo(float y) {
    if (y == container_->getPositionY()) return;
    container_->setPositionY(y);
    scrollViewDidScroll();
}

bool ScrollView::beginDrag(const Touch& touch) {
    if (!getViewRect().containsPoint(touch.location)) return false;
    dragging_ = true;
    // Touching gliding content stops it where it is.
    touchMoved_ = gliding_ = false;
    velocity_ = draggedThisFrame_ = 0;
    return true;
}

void ScrollView::drag(const Touch& touch) {
    // Once passed, the threshold stays passed for this touch, even if the finger returns to its
    // start.
    touchMoved_ |= std::abs(touch.location.y - touch.startLocation.y) > kDragThreshold;
    if (!touchMoved_) return;
    const float y = container_->getPositionY();
    const float distance = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previousLocation).y;
    draggedThisFrame_ += distance;
    // Only the part beyond an end is damped: from offset 0 at the bottom, a drag of 10 moves the
    // content by 4.
    moveTo(y + distance - (overshoot(y + distance) - overshoot(y)) * (1 - kEdgeGive));
}

void ScrollView::endDrag() {
    dragging_ = touchMoved_ = false;
    // Needed even without speed, since glide also brings back content released beyond an end.
    gliding_ = true;
}

bool ScrollView::turnWheel(Vec2 location, float notches) {
    if (dragging_ || !getViewRect().containsPoint(location)) return false;
    const float y = container_->getPositionY() - notches * kPointsPerNotch;
    // Subtracting the overshoot stops the wheel exactly at the end, without a bounce.
    setContentOffset({container_->getPositionX(), y - overshoot(y)});
    return true;
}

void ScrollView::update(float seconds) {
    if (seconds <= 0) return;
    if (dragging_) {
        const float speed = std::clamp(std::exchange(draggedThisFrame_, 0) / seconds, -kTopSpeed, kTopSpeed);
        // Blends in about a third of the newest speed at 60 frames a second. A finger held still
        // adds zeros, so a pause before release leaves little to glide on.
        velocity_ = std::lerp(speed, velocity_, decay(kVelocitySmoothing, seconds));
    } else if (gliding_) {
        glide(seconds);
    }
}

void ScrollView::glide(float seconds) {
    float y = container_->getPositionY() + velocity_ * seconds;
    const float outside = overshoot(y);
    velocity_ *= decay(outside == 0 ? kFriction : kEdgeFriction, seconds);
    // Takes back a share of the overshoot: 30 points outside shrink by about 7 in a sixtieth of a
    // second.
    y -= outside * (1 - decay(kSpring, seconds));
    // Exponential decay never quite arrives, so slow motion near the limits is ended and clamped.
    if (std::abs(velocity_) < kRestingSpeed && std::abs(outside) < 0.5f) {
        gliding_ = false;
        y = std::clamp(y, minContainerOffset().y, maxContainerOffset().y);
    }
    moveTo(y);
}

void ScrollView::drawTree(Renderer& renderer, const DrawState& state) {
    const Rect shown({-kSideBleed, 0}, {viewSize_.width + 2 * kSideBleed, viewSize_.height});
    renderer.pushScissor(state.transform.apply(shown));
    Layer::drawTree(renderer, state);
    renderer.popScissor();
}

}  // namespace engine
