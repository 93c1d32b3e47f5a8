#pragma once

#include <array>
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace engine {

class Font;
class Label;

/// A font as a page asks for it.
struct HtmlFont {
    const char* file = nullptr;
    int size = 0;
    bool underlined = false;
    bool struckOut = false;
    /// Null when the file is missing.
    Font* face = nullptr;

    /// The text with a box for every character that the font lacks.
    std::string printable(const std::string& text) const;
    float widthOf(const std::string& text) const;
};

/// Turns what a page paints into plain nodes. Its rectangles count from the page's top left.
class HtmlCanvas final {
public:
    struct Edge {
        float width = 0;
        Rgba color;
    };
    /// Clockwise from the top left corner, and from the top edge.
    using Radii = std::array<float, 4>;
    using Edges = std::array<Edge, 4>;

    explicit HtmlCanvas(Size size);
    Node* node() const { return page_; }

    void fill(const Rect& box, Rgba color, const Radii& radii = {});
    void border(const Rect& box, const Edges& edges, const Radii& radii);
    void picture(Texture* texture, const Rect& box);
    /// Words that go on where the last ones ended join them in one label.
    void text(const std::string& words, const HtmlFont& font, Rgba color, const Rect& box);

private:
    Rect upright(const Rect& box) const;
    void paint(Node* piece, Rgba color);

    RefPtr<Node> page_;
    Label* run_ = nullptr;
    const HtmlFont* runFont_ = nullptr;
    Rgba runColor_;
    Vec2 runEnd_;
};

}  // namespace engine
