#pragma once

#include <functional>

#include "platform/core/Geometry.h"

namespace engine {

/// The finger, in scene coordinates.
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

/// A node's handlers for touches; any may be left out. Write `{.swallow = true, .began = ..., .ended = ...}`.
///
/// Listeners are asked in reverse draw order, whatever their opacity and wherever the touch is; those of a node hidden
/// with `setVisible(false)` are not. Only one that claimed the touch hears the rest of it.
struct TouchListener {
    /// A claimed touch is offered to nobody further.
    bool swallow = false;
    /// Returns whether it claims the touch. Without it, every touch is claimed.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    /// In place of `ended` when the scene changes or the app leaves the foreground in mid-touch.
    std::function<void(const Touch&)> cancelled;
    /// The mouse wheel at a location, in notches (positive is away from the player). Returns whether it was used.
    std::function<bool(Vec2, float)> wheel;
};

}  // namespace engine
