/*
 * Collects shapes and callbacks in one list and draws them later, neighbours of one texture
 * sharing a call. Fans and commands are stored aside and found by index; covering rewrites the
 * tail of the list; submitting sorts each stretch between commands, turns shapes into triangles
 * and empties everything. Commands are not moved by the sort, so the state they set still applies
 * to the shapes added after them.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// In pixels. To save fewer is not worth the triangles that a cut adds.
constexpr float kLeastCut = 96 * 96;

}  // namespace

void DrawList::keep(Texture* texture) {
    if (texture && (textures_.empty() || textures_.back().get() != texture)) textures_.emplace_back(texture);
}

void DrawList::addBox(Texture* texture, const Box& place, const Mapping& mapping, Paint paint) {
    if (place.isEmpty()) return;
    keep(texture);
    shapes_.push_back({Shape::Kind::Box, texture, place, mapping, paint});
}

void DrawList::addFan(Texture* texture, std::span<const Vertex> fan, const Box& bounds) {
    if (bounds.isEmpty()) return;
    keep(texture);
    shapes_.push_back({.kind = Shape::Kind::Fan,
                       .texture = texture,
                       .place = bounds,
                       .first = static_cast<std::uint32_t>(fans_.size()),
                       .count = static_cast<std::uint32_t>(fan.size())});
    fans_.insert(fans_.end(), fan.begin(), fan.end());
}

void DrawList::addCommand(std::function<void()> command) {
    shapes_.push_back({.kind = Shape::Kind::Command, .first = static_cast<std::uint32_t>(commands_.size())});
    commands_.push_back(std::move(command));
}

// Must be called before the opaque shape itself is added, which would otherwise be taken out as
// hidden too.
void DrawList::cover(const Box& place) {
    // Rounds inward, since a pixel covered only in part still shows what lies under it: 0.5 to
    // 200.5 becomes 1 to 200.
    const Box wholePixels{std::ceil(place.x0), std::ceil(place.y0), std::floor(place.x1), std::floor(place.y1)};
    if (wholePixels.area() < kLeastCut) return;
    uncovered_.clear();
    for (Shape shape : std::span(shapes_).subspan(firstCoverable_)) {
        const Box all = shape.place;
        const Box hidden = all & wholePixels;
        if (shape.kind != Shape::Kind::Command && hidden == all) continue;
        if (shape.kind != Shape::Kind::Box || hidden.area() < kLeastCut) {
            uncovered_.push_back(shape);
            continue;
        }
        // The mapping goes by the place on the surface, so each piece keeps it unchanged. A box
        // from 0 to 400 across, hidden from 100 to 300 over its full height, leaves two pieces, 0
        // to 100 and 300 to 400; the other two are empty.
        for (const Box& rest :
             {Box{all.x0, all.y0, all.x1, hidden.y0}, Box{all.x0, hidden.y1, all.x1, all.y1},
              Box{all.x0, hidden.y0, hidden.x0, hidden.y1}, Box{hidden.x1, hidden.y0, all.x1, hidden.y1}}) {
            shape.place = rest;
            if (!rest.isEmpty()) uncovered_.push_back(shape);
        }
    }
    shapes_.erase(shapes_.begin() + static_cast<std::ptrdiff_t>(firstCoverable_), shapes_.end());
    shapes_.insert(shapes_.end(), uncovered_.begin(), uncovered_.end());
}

void DrawList::triangulate(const Shape& shape) {
    const auto addTriangles = [this](std::span<const Vertex> fan) {
        for (std::size_t i = 2; i < fan.size(); ++i) triangles_.insert(triangles_.end(), {fan[0], fan[i - 1], fan[i]});
    };
    if (shape.kind == Shape::Kind::Fan) return addTriangles(std::span(fans_).subspan(shape.first, shape.count));
    const auto at = [&](float x, float y) {
        const auto& [origin, slope] = shape.mapping;
        return Vertex{x, y, 1, origin.x + slope.x * x, origin.y + slope.y * y, shape.paint};
    };
    const auto [x0, y0, x1, y1] = shape.place;
    addTriangles(std::array{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)});
}

void DrawList::groupByTexture(std::span<Shape> shapes) {
    for (Shape& shape : shapes) {
        for (const Shape& under : std::span(shapes.data(), &shape)) {
            // A shape over another texture gets a higher level, and over its own at least the
            // same, so the stable sort keeps overlapping shapes in order. With A, then B over it,
            // then a second A apart from both, the levels are 0, 1, 0, and both As share a call.
            const int level = under.level + (under.texture != shape.texture);
            if (level > shape.level && !(under.place & shape.place).isEmpty()) shape.level = level;
        }
    }
    std::ranges::stable_sort(shapes, [](const Shape& a, const Shape& b) {
        return a.level != b.level ? a.level < b.level : std::less()(a.texture, b.texture);
    });
}

int DrawList::submit(const DrawCall& draw) {
    for (auto first = shapes_.begin(); first != shapes_.end();) {
        const auto command = std::ranges::find(first, shapes_.end(), Shape::Kind::Command, &Shape::kind);
        groupByTexture({first, command});
        first = command == shapes_.end() ? command : command + 1;
    }
    int calls = 0;
    for (auto shape = shapes_.begin(); shape != shapes_.end(); ++shape) {
        if (shape->kind == Shape::Kind::Command) {
            // A command must not add to this list, as that could move the shapes being walked.
            commands_[shape->first]();
            continue;
        }
        triangulate(*shape);
        const auto next = shape + 1;
        if (next != shapes_.end() && next->kind != Shape::Kind::Command && next->texture == shape->texture) continue;
        draw(shape->texture, triangles_);
        triangles_.clear();
        ++calls;
    }
    shapes_.clear();
    // This indexes the shapes just dropped; left as it was, the next `cover` could start past the
    // end of the list.
    firstCoverable_ = 0;
    fans_.clear();
    commands_.clear();
    textures_.clear();
    return calls;
}

}  // namespace engine
