/*
 * Turns a string into letters with places, and those into textured quads. A change of text or
 * dimensions goes through `layOut`, which breaks the lines, sets the content size and asks for the
 * letters ahead of time. The quads are made later, in `draw`, since the renderer tells there how
 * many pixels a point has. `rasterised_` links the two: whatever makes the quads stale clears it,
 * and the next draw builds them again. A label whose font was not found has no letters and draws
 * nothing.
 */
#include "platform/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Utf8.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
// The characters are a view into the decoded text, which has to outlive the line.
struct Line {
    std::u32string_view characters;
    float width = 0;
};

/// The detail of the last label drawn, which a new one most likely shares.
int detailInUse = 1;

bool isWordLetter(char32_t character) {
    // Digits and punctuation count too, so "3.5" and "it's" stay whole; a space does not, so a
    // line may break on either side of it.
    return character > U' ' && character < 0x7F;
}

/// As much of the paragraph as fits the width (0: any), and at least one character.
Line firstLine(std::u32string_view paragraph, Font& font, float limit) {
    // The longest beginning so far that may end a line. With letters and spaces 10 wide and a
    // limit of 30, "ab cd" passes the limit at "c", and the last break is after the space: the
    // line is "ab " and "cd" is left.
    Line lastBreak;
    float width = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const Line soFar{paragraph.substr(0, i), width};
        if (i > 0 && Label::mayBreakBetween(paragraph[i - 1], paragraph[i])) lastBreak = soFar;
        width += font.advance(paragraph[i]);
        // A word wider than the limit is cut where it passes it. The check on `i` lets a first
        // character through even when it is too wide, or `breakLines` would not get on.
        if (limit > 0 && width > limit && i > 0) return lastBreak.characters.empty() ? soFar : lastBreak;
    }
    return {paragraph, width};
}

float widthOf(std::u32string_view characters, Font& font) {
    float width = 0;
    for (const char32_t character : characters) width += font.advance(character);
    return width;
}

/// A paragraph that the width breaks leaves no letter alone on its last line: the line above hands down what follows
/// its last place to break, when that still fits.
void keepCompany(std::vector<Line>& lines, std::size_t first, Font& font, float limit) {
    // Lines before `first` belong to earlier paragraphs and have to stay as they are.
    if (lines.size() - first < 2 || lines.back().characters.size() != 1) return;
    Line& above = lines[lines.size() - 2];
    // The two lines are neighbours in the same text, so one view can span both.
    const std::u32string_view both(above.characters.data(), above.characters.size() + 1);
    // Goes back from the end of the line above and leaves it at least one character. "あいう" over
    // "え" becomes "あい" over "うえ", if that fits.
    for (std::size_t i = above.characters.size() - 1; i > 0; --i) {
        if (!Label::mayBreakBetween(both[i - 1], both[i])) continue;
        const std::u32string_view tail = both.substr(i);
        if (widthOf(tail, font) > limit) return;
        above = {both.substr(0, i), widthOf(both.substr(0, i), font)};
        lines.back() = {tail, widthOf(tail, font)};
        return;
    }
}

std::vector<Line> breakLines(std::u32string_view text, Font& font, float limit) {
    std::vector<Line> lines;
    // With `<=`, a text that ends in a line feed gets an empty last line: "a\n" gives two lines.
    // An empty text gives none.
    for (std::size_t start = 0; start <= text.size() && !text.empty();) {
        std::u32string_view paragraph = text.substr(start, text.find(U'\n', start) - start);
        start += paragraph.size() + 1;
        const std::size_t first = lines.size();
        // Runs at least once, so that an empty paragraph still takes up a line.
        do {
            lines.push_back(firstLine(paragraph, font, limit));
            paragraph.remove_prefix(lines.back().characters.size());
        } while (!paragraph.empty());
        keepCompany(lines, first, font, limit);
    }
    return lines;
}
}  // namespace

bool Label::mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst =
        U"、。，．・：；？！ー」』）】ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶゝゞヽヾ々…";
    constexpr std::u32string_view kNeverLast = U"「『（【";
    return kNeverFirst.find(after) == kNeverFirst.npos && kNeverLast.find(before) == kNeverLast.npos &&
           !(isWordLetter(before) && isWordLetter(after));
}

std::vector<std::string> Label::linesOf(const std::string& text, const std::string& fontFile, float size, float width) {
    Font* font = Font::get(fontFile, size);
    if (!font) return {};
    const std::u32string characters = decodeUtf8(text);
    std::vector<std::string> lines;
    for (const Line& line : breakLines(characters, *font, width)) lines.push_back(encodeUtf8(line.characters));
    return lines;
}

Label* Label::create(const std::string& text, const std::string& fontFile, float size) {
    return createNode<Label>(text, fontFile, size);
}

void Label::prepare(const std::string& text, const std::string& fontFile, float size, int outline) {
    Font* font = Font::get(fontFile, size);
    if (!font) return;
    const std::u32string characters = decodeUtf8(text);
    // There is no renderer to ask here, so the detail last drawn with is the best guess.
    font->prepare(characters, 0, detailInUse);
    if (outline > 0) font->prepare(characters, outline, detailInUse);
}

Label::Label(std::string text, const std::string& fontFile, float size)
    : text_(std::move(text)), font_(Font::get(fontFile, size)), detail_(detailInUse) {
    // Set before the first layout; the detail taken above is a guess as well, which `draw`
    // corrects.
    setAnchorPoint({0.5, 0.5});
    layOut();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

void Label::setAlignment(Align align) {
    if (std::exchange(align_, align) != align) layOut();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    layOut();
}

void Label::setLineHeight(float height) {
    lineHeight_ = height;
    layOut();
}

void Label::enableOutline(Rgba color, int width) {
    outlineColor_ = color;
    // The colour is applied as a tint while drawing, so a new colour alone needs no new glyphs.
    if (std::exchange(outlineWidth_, width) == width) return;
    rasterised_ = false;
    prepareLetters();
}

void Label::prepareLetters() const {
    if (!font_) return;
    std::u32string characters;
    for (const Letter& letter : letters_) characters += letter.character;
    font_->prepare(characters, 0, detail_);
    if (outlineWidth_ > 0) font_->prepare(characters, outlineWidth_, detail_);
}

void Label::layOut() {
    letters_.clear();
    rasterised_ = false;
    if (!font_) return;
    const std::u32string characters = decodeUtf8(text_);
    const std::vector<Line> lines = breakLines(characters, *font_, dimensions_.width);
    lineCount_ = static_cast<int>(lines.size());

    const float pitch = lineHeight_ > 0 ? lineHeight_ : font_->lineHeight();
    Size size = dimensions_;
    // A set width or height wins over the measured one. The measured width is rounded up, so that
    // the widest line is not larger than the content.
    if (size.height <= 0) size.height = pitch * static_cast<float>(lineCount_);
    if (size.width <= 0 && !lines.empty()) size.width = std::ceil(std::ranges::max(lines, {}, &Line::width).width);
    setContentSize(size);

    // The share of a line's spare width that goes to its left. A line of 60 in a width of 100
    // starts at 0, 20 or 40.
    const float slackOnLeft = align_ == Align::Left ? 0 : align_ == Align::Center ? 0.5f : 1;
    // Heights count upwards from the bottom. Half of what the pitch adds to the font's line height
    // goes above the first line: with a height of 60, an ascent of 20, a font height of 24 and a
    // pitch of 30, the baselines are at 37 and 7.
    float baseline = size.height - font_->ascent() - (pitch - font_->lineHeight()) / 2;
    for (const Line& line : lines) {
        float x = (size.width - line.width) * slackOnLeft;
        for (const char32_t character : line.characters) {
            // Rounds the place but not `x`, so that errors do not add up: with an advance of 7.4
            // the letters stand at 0, 7 and 15.
            letters_.push_back({character, {std::round(x), std::round(baseline)}});
            x += font_->advance(character);
        }
        baseline -= pitch;
    }
    prepareLetters();
}

std::vector<Label::Quad> Label::rasterise(int outline) const {
    // Uses the font unchecked. That holds in `draw` because there are no letters without a font,
    // and `inkBox` checks beforehand.
    std::vector<Quad> quads;
    for (const Letter& letter : letters_) {
        const Font::Glyph glyph = font_->glyph(letter.character, outline, detail_);
        if (glyph.texture) quads.push_back({glyph.texture, glyph.source, {letter.pen + glyph.offset, glyph.size}});
    }
    return quads;
}

Rect Label::inkBox() const {
    if (!font_) return {};
    // The bounds start inside out, so the first quad replaces both. If they are still so after the
    // loop, nothing has ink.
    Vec2 low{1e9f, 1e9f};
    Vec2 high{-1e9f, -1e9f};
    for (const Quad& quad : rasterise(outlineWidth_)) {
        low = {std::min(low.x, quad.place.origin.x), std::min(low.y, quad.place.origin.y)};
        high = {std::max(high.x, quad.place.maxX()), std::max(high.y, quad.place.maxY())};
    }
    if (low.x > high.x) return {};
    return {low, {high.x - low.x, high.y - low.y}};
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    // A window that grows on a dense screen, or moves to one, asks for finer letters.
    if (const int detail = Font::detailFor(renderer.pixelsPerPoint()); detail != detail_) {
        // Remembered for labels to come as well, so that their letters are prepared at the right
        // detail from the start.
        detail_ = detailInUse = detail;
        rasterised_ = false;
    }
    if (!std::exchange(rasterised_, true)) {
        fills_ = rasterise(0);
        outlines_ = outlineWidth_ > 0 ? rasterise(outlineWidth_) : std::vector<Quad>();
    }
    // The outline's colour is multiplied with the inherited tint, as `state.tint` already holds
    // the letters' own colour. At a tint alpha of 0.5, an opaque outline gets 0.25.
    const auto times = [](float share, std::uint8_t level) { return share * static_cast<float>(level) / 255; };
    // Squared, so that the outline does not show through the letters while both fade.
    const Tint outline{times(state.inherited.r, outlineColor_.r), times(state.inherited.g, outlineColor_.g),
                       times(state.inherited.b, outlineColor_.b), times(state.tint.a * state.tint.a, outlineColor_.a)};
    // The outlines go first as a whole; drawn letter by letter, one could cover part of its
    // neighbour.
    for (const Quad& quad : outlines_)
        renderer.drawQuad(quad.texture, quad.source, quad.place, state.transform, outline);
    for (const Quad& quad : fills_)
        renderer.drawQuad(quad.texture, quad.source, quad.place, state.transform, state.tint);
}

}  // namespace engine
