#pragma once

#include "platform/core/Geometry.h"

namespace engine {

/// How a scene of the design's size is shown in a frame of another shape.
enum class ResolutionPolicy {
    /// The whole design, as large as it fits, with bars where the frame's shape differs.
    ShowAll,
    /// The design's height fills the frame, and a wider frame shows more scene at both sides. A narrower frame shows
    /// the whole design between bars above and below.
    FixedHeight,
};

/// Where the scene lies in a frame.
struct ScreenFit {
    /// The size of the scene, in points.
    Size visible;
    /// The part of the frame that shows it, in the frame's units, centred.
    Rect area;

    static ScreenFit of(Size design, ResolutionPolicy policy, Size frame);

    /// A point of the frame, from its top left, in the scene's points, y up.
    Vec2 toScene(Vec2 framePoint) const;
    /// A rectangle of the scene in the frame's units, from the frame's top left.
    Rect toFrame(const Rect& scene) const;
};

}  // namespace engine
