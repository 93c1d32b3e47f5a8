/*
 * Builds a page as a tree of scene nodes: boxes become colour layers or polygons, pictures
 * sprites, and words labels. Shapes arrive in page coordinates, with y counting down from the top,
 * and upright() flips them, as nodes count y upwards. HtmlFont measures the same substituted text
 * that the labels show, so that widths in the layout match what is drawn. The canvas remembers the
 * last label with its font, colour and end, so that text() can extend it.
 */
#include "platform/widget/html/HtmlCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Utf8.h"
#include "platform/render/Font.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

namespace engine {
namespace {

// Odd, so that each corner has a middle point, at which border() changes from one edge to the
// next.
constexpr std::size_t kPointsPerCorner = 7;

/// The outline of a rounded rectangle, clockwise from the lower end of its top left corner.
std::vector<Vec2> outline(const Rect& box, const HtmlCanvas::Radii& radii) {
    constexpr std::array<Vec2, 4> kOutwards{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};
    const Vec2 half{box.size.width / 2, box.size.height / 2};
    std::vector<Vec2> points;
    for (std::size_t corner = 0; corner < 4; ++corner) {
        // No radius passes half the box, so 200 on a box of 10 by 10 gives a circle of radius 5; a
        // negative one, as border() may pass, becomes 0. A square corner is then seven equal
        // points, which keeps the count at 28 for border() to pair.
        const float radius = std::max(0.0f, std::min({radii[corner], half.x, half.y}));
        const Vec2 centre =
            box.center() + Vec2(kOutwards[corner].x * (half.x - radius), kOutwards[corner].y * (half.y - radius));
        for (std::size_t i = 0; i < kPointsPerCorner; ++i) {
            const double quarters = static_cast<double>(corner) + static_cast<double>(i) / (kPointsPerCorner - 1);
            // Corner 0 runs from 180 down to 90 degrees in steps of 15, and each next corner goes
            // on from the angle where the last one stopped.
            const double angle = std::numbers::pi * (1 - quarters / 2);
            points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return points;
}

}  // namespace

std::string HtmlFont::printable(const std::string& text) const {
    std::u32string characters = decodeUtf8(text);
    for (char32_t& character : characters) {
        if (character < U' ') character = U' ';
        if (face && !face->hasGlyph(character)) character = U'□';
    }
    return encodeUtf8(characters);
}

float HtmlFont::widthOf(const std::string& text) const {
    float width = 0;
    for (const char32_t character : decodeUtf8(printable(text))) width += face ? face->advance(character) : 0;
    return width;
}

HtmlCanvas::HtmlCanvas(Size size) : page_(Node::create()) {
    page_->setContentSize(size);
}

Rect HtmlCanvas::upright(const Rect& box) const {
    return {{box.origin.x, page_->getContentSize().height - box.maxY()}, box.size};
}

void HtmlCanvas::paint(Node* piece, Rgba color) {
    page_->addChild(piece);
    piece->setColor({color.r, color.g, color.b});
    piece->setOpacity(color.a);
}

void HtmlCanvas::fill(const Rect& box, Rgba color, const Radii& radii) {
    if (color.a == 0) return;
    if (radii != Radii{}) return paint(PolygonNode::create(outline(upright(box), radii)), color);
    page_->addChild(LayerColor::create(color, box.size))->setPosition(upright(box).origin);
}

void HtmlCanvas::border(const Rect& box, const Edges& edges, const Radii& radii) {
    const auto& [top, right, bottom, left] = edges;
    const Rect inside{box.origin.x + left.width, box.origin.y + top.width, box.size.width - left.width - right.width,
                      box.size.height - top.width - bottom.width};
    Radii innerRadii{};
    for (std::size_t i = 0; i < 4; ++i) innerRadii[i] = radii[i] - edges[i].width;
    const std::vector<Vec2> outer = outline(upright(box), radii);
    const std::vector<Vec2> inner = outline(upright(inside), innerRadii);
    // The two outlines match point for point, so two neighbours on each enclose one piece of the
    // border. Points 3 to 9 take the top edge, 10 to 16 the right one, and 24 to 27 with 0 to 2
    // the left one.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        // An edge runs from the middle of one corner to the middle of the next.
        const Edge& edge = edges[(i + outer.size() - kPointsPerCorner / 2) / kPointsPerCorner % 4];
        const std::size_t next = (i + 1) % outer.size();
        // Equal points enclose nothing: with square corners only the four straight stretches
        // remain, cut slantwise where two edges meet.
        if (edge.width <= 0 || outer[i] == outer[next]) continue;
        paint(PolygonNode::create({outer[i], outer[next], inner[next], inner[i]}), edge.color);
    }
}

void HtmlCanvas::picture(Texture* texture, const Rect& box) {
    Sprite* sprite = page_->addChild(Sprite::createWithFrame(SpriteFrame::whole(texture)));
    sprite->setPosition(upright(box).center());
    sprite->setScale(box.size.width / texture->getSize().width, box.size.height / texture->getSize().height);
}

void HtmlCanvas::text(const std::string& words, const HtmlFont& font, Rgba color, const Rect& box) {
    if (!font.face) return;
    // The font is compared by address, and the start must be exactly the last end; a new line
    // therefore begins another label.
    if (run_ && runFont_ == &font && runColor_ == color && runEnd_ == box.origin) {
        run_->setString(run_->getString() + font.printable(words));
    } else {
        run_ = Label::create(font.printable(words), font.file, static_cast<float>(font.size));
        paint(run_, color);
        run_->setAnchorPoint({0, 1});
        run_->setPosition(box.origin.x, upright(box).maxY());
        runFont_ = &font;
        runColor_ = color;
    }
    runEnd_ = {box.maxX(), box.origin.y};

    const float baseline = box.origin.y + font.face->ascent();
    if (font.underlined) fill({box.origin.x, baseline + 3, box.size.width, 2}, color);
    if (font.struckOut) fill({box.origin.x, baseline - static_cast<float>(font.size) / 3, box.size.width, 2}, color);
}

}  // namespace engine
