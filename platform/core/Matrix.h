#pragma once

#include <array>
#include <optional>

#include "platform/core/Geometry.h"

namespace engine {

/// A 4 x 4 transform, column by column.
struct Matrix {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// Turns about the x axis and then the y axis, in degrees.
    static Matrix tilt(float xDegrees, float yDegrees);
    /// Scales, then turns each axis clockwise by its own angle, then moves.
    static Matrix planar(Vec2 position, Vec2 scale, Vec2 degrees);
    /// The camera that shows the plane z = 0 at exactly this size.
    static Matrix camera(Size view);

    Matrix operator*(const Matrix& right) const;
    /// Maps a point of the plane z = 0 and drops its depth.
    Vec2 apply(Vec2 point) const;
    /// The smallest upright rectangle round the mapped one.
    Rect apply(const Rect& rect) const;
    /// The point that `apply` maps to this one; none when the plane is squashed flat.
    std::optional<Vec2> unapply(Vec2 point) const;
};

}  // namespace engine
