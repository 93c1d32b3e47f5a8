#pragma once

#include <functional>

#include "Classes/Engine.h"

/// A row of pages that the player drags sideways; on release it snaps to a page. It does not clip, and it takes its
/// touch area from where its first page rests at the moment a touch begins.
class SwipeView final : public Layer {
public:
    using ChangeIndexCallback = std::function<void(SwipeView*, int)>;

    /// Pages of the design size.
    static SwipeView* create();
    /// `page` is the resting place and the size of the first page.
    static SwipeView* create(Rect page);

    void onEnter() override;

    void addInnerLayer(Layer* page);
    /// Jumps to the page, without telling the callback.
    void setIndex(int page);
    int getIndex() const { return index; }
    /// The callback hears of the page changes that swipes make.
    void setChangeIndexCallback(const ChangeIndexCallback& callback) { changeIndexCallback = callback; }

private:
    enum State { kSwipeIdle, kSwipePressed, kSwipeDragging, kSwipeLeft, kSwipeSnapping };

    bool onTouchBegan(Vec2 point);
    void onTouchMoved(Vec2 point);
    void onTouchEnded(Vec2 point);
    void _actionReset();
    Vec2 restingPosition() const;

    int index = 0;
    int pageCount = 0;
    Vec2 touchStart;
    Rect pageRect;
    Rect touchRect;
    State state = kSwipeIdle;
    ChangeIndexCallback changeIndexCallback;
};
