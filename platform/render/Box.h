#pragma once

#include <algorithm>

#include "platform/core/Geometry.h"

namespace engine {

/// A rectangle held by its edges. Unlike those of two Rects, the edges that neighbours share are equal to the last
/// bit, so no seam opens between them.
struct Box {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    /// Either pair of opposite corners.
    static Box between(Vec2 a, Vec2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static Box of(const Rect& rect) { return between(rect.origin, {rect.maxX(), rect.maxY()}); }

    bool isEmpty() const { return !(x0 < x1 && y0 < y1); }
    float area() const { return isEmpty() ? 0 : (x1 - x0) * (y1 - y0); }
    /// What both hold.
    Box operator&(const Box& other) const {
        return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    }
    /// The least box round both.
    Box operator|(const Box& other) const {
        return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
    }
    bool operator==(const Box&) const = default;
};

}  // namespace engine
