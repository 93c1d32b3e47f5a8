#pragma once

#include <functional>

#include "platform/scene/Layer.h"

namespace engine {

/// A clipped window on a container that is dragged up and down, with inertia and bounce, and follows the wheel.
///
/// `addChild`, the lookups and removals by tag, `removeAllChildren`, `setContentSize` and the opacity cascade flag all
/// reach the container. The offset is the container's position: at the top of the content it is view height − content
/// height, and at the bottom 0. Content shorter than the view rests at the top, at a positive offset. The view does not
/// swallow touches.
class ScrollView : public Layer {
public:
    static ScrollView* create(Size viewSize);
    explicit ScrollView(Size viewSize);

    Node* getContainer() const { return container_; }
    Size getViewSize() const { return viewSize_; }
    /// The window, in scene coordinates.
    Rect getViewRect() const;
    void setContentSize(Size size) override;
    void setCascadeOpacityEnabled(bool enabled) override;

    Vec2 getContentOffset() const { return container_->getPosition(); }
    /// Jumps there, as given, and stops any gliding.
    void setContentOffset(Vec2 offset);
    /// The offset at the top of the content.
    Vec2 minContainerOffset() const;
    /// The offset at the bottom of the content; the same as the top when the content is short.
    Vec2 maxContainerOffset() const;

    /// Whether the present touch has become a drag.
    bool isTouchMoved() const { return touchMoved_; }

    void onEnter() override;
    void update(float seconds) override;

    /// Called after every change of the offset.
    std::function<void()> didScroll;

protected:
    /// Runs after every change of the offset; the base calls `didScroll`.
    virtual void scrollViewDidScroll();
    void drawTree(Renderer& renderer, const DrawState& state) override;

private:
    bool beginDrag(const Touch& touch);
    void drag(const Touch& touch);
    void endDrag();
    bool turnWheel(Vec2 location, float notches);
    void glide(float seconds);
    void moveTo(float y);
    /// How far an offset lies outside the content; 0 inside.
    float overshoot(float y) const;

    Node* container_;
    Size viewSize_;
    float velocity_ = 0;
    float draggedThisFrame_ = 0;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool gliding_ = false;
};

}  // namespace engine
