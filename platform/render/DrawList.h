#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/render/Box.h"
#include "platform/render/Texture.h"

namespace engine {

/// The shapes of one frame, back to front, in the pixels of the surface. Nothing is drawn until the list is whole, so
/// what comes to be hidden can still be taken out.
class DrawList final {
public:
    /// Premultiplied.
    using Paint = std::array<std::uint8_t, 4>;

    struct Vertex {
        float x, y, w;  ///< The place is (x / w, y / w).
        float u, v;
        Paint paint;
    };

    /// The texture coordinates over an upright box: `origin`, plus `slope` times the place, axis by axis.
    struct Mapping {
        Vec2 origin;
        Vec2 slope;
    };

    /// Draws the vertices as triangles: from the texture, or without one in their paint alone.
    using DrawCall = std::function<void(Texture* texture, std::span<const Vertex> vertices)>;

    void addBox(Texture* texture, const Box& place, const Mapping& mapping, Paint paint);
    /// Triangles round the first vertex, of which nothing outside `bounds` shows.
    void addFan(Texture* texture, std::span<const Vertex> fan, const Box& bounds);
    /// Is run after the shapes so far have been drawn.
    void addCommand(std::function<void()> command);

    /// Says that something opaque is about to be drawn over this box.
    void cover(const Box& place);
    /// Keeps the shapes so far from being covered, for they are needed for more than their own pixels.
    void protect() { firstCoverable_ = shapes_.size(); }

    /// Draws and empties the list, with one call for as long as the texture stays the same. Returns their number.
    int submit(const DrawCall& draw);

private:
    struct Shape {
        enum class Kind : std::uint8_t { Box, Fan, Command } kind;
        Texture* texture = nullptr;
        Box place{};
        Mapping mapping{};
        Paint paint{};
        /// In `fans_` or `commands_`.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        /// How many changes of texture must come before it, among the shapes that lie under it.
        int level = 0;
    };

    void keep(Texture* texture);
    /// Brings shapes of one texture together, wherever that swaps no two that overlap.
    static void groupByTexture(std::span<Shape> shapes);
    void triangulate(const Shape& shape);

    std::vector<Shape> shapes_;
    std::size_t firstCoverable_ = 0;
    std::vector<Vertex> fans_;
    std::vector<std::function<void()>> commands_;
    RefVector<Texture> textures_;
    // Kept only for their capacity.
    std::vector<Shape> uncovered_;
    std::vector<Vertex> triangles_;
};

}  // namespace engine
