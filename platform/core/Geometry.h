/*
 * Plain value types for positions, extents, rectangles and colours, usable in constant expressions
 * and compared member by member. Vec2 and Size make up Rect, which stores a corner and an extent
 * and derives its far edges and centre at each call. Nothing here checks ranges: a negative extent
 * is kept as given.
 */
#pragma once

#include <cstdint>

namespace engine {

/// A point or an offset in design points; y points up. Takes any kind of number: `{0, -150 * row}`.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    // The constraint asks that both casts to float compile, so an int and a double can be mixed in
    // braces without a narrowing error. An integer beyond 16777216 may be rounded, as a float
    // cannot hold them all.
    constexpr Vec2(auto px, auto py) requires requires {
        static_cast<float>(px);
        static_cast<float>(py);
    } : x(static_cast<float>(px)), y(static_cast<float>(py)) {
    }

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    // Exact, without a tolerance: two results that differ in the last bit are unequal, while -0
    // equals 0.
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(auto w, auto h) requires requires {
        static_cast<float>(w);
        static_cast<float>(h);
    } : width(static_cast<float>(w)), height(static_cast<float>(h)) {
    }

    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 corner, Size extent) : origin(corner), size(extent) {}
    constexpr Rect(auto x, auto y, auto width, auto height) : origin(x, y), size(width, height) {}

    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    // For Rect{10, 20, 100, 50}, maxX() is 110, maxY() is 70 and the centre is (60, 45).
    constexpr Vec2 center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    /// The edges count as inside.
    constexpr bool containsPoint(Vec2 point) const {
        // Two rectangles that share an edge both contain a point on it. With a negative width or
        // height no point passes.
        return point.x >= origin.x && point.x <= maxX() && point.y >= origin.y && point.y <= maxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Red, green and blue, 0 to 255.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color&) const = default;
};

/// A colour with its opacity.
struct Rgba {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Rgba&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

enum class Blend { Normal, Additive };

}  // namespace engine
