#pragma once

#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace engine {

class Font;

enum class Align { Left, Center, Right };

/// A text, anchored at its centre. Its content size is that of the text. The node's colour is that of the letters and
/// leaves the outline alone; opacity, and a colour that cascades from above, reach both.
class Label final : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float size);
    /// Has the letters of a label that is to come drawn ahead on loader threads, as a new label does with its own.
    static void prepare(const std::string& text, const std::string& fontFile, float size, int outline);
    Label(std::string text, const std::string& fontFile, float size);

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    /// How the lines lie against each other and within the set width.
    void setAlignment(Align align);
    /// Wraps the text at `width` (0: never). With a height, the content size has it, and the text starts at the top.
    void setDimensions(float width, float height = 0);
    void enableOutline(Rgba color, int width);
    /// The distance between lines, in place of the font's own.
    void setLineHeight(float height);
    int getLineCount() const { return lineCount_; }
    /// What its letters and their outline cover, in its own space; of no size without letters.
    Rect inkBox() const;

    /// Japanese breaks anywhere but before closing marks, small kana and the like, and after opening marks; Latin
    /// breaks between words.
    static bool mayBreakBetween(char32_t before, char32_t after);
    /// The lines that a text takes at that width, as a label lays them out.
    static std::vector<std::string> linesOf(const std::string& text, const std::string& fontFile, float size,
                                            float width);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    struct Letter {
        char32_t character;
        Vec2 pen;
    };
    struct Quad {
        RefPtr<Texture> texture;
        Rect source;
        Rect place;
    };

    void layOut();
    /// Has the letters drawn ahead, for the frame that first shows them.
    void prepareLetters() const;
    std::vector<Quad> rasterise(int outline) const;

    std::string text_;
    Font* font_;
    Align align_ = Align::Left;
    Size dimensions_;
    float lineHeight_ = 0;
    Rgba outlineColor_;
    int outlineWidth_ = 0;
    int lineCount_ = 0;
    std::vector<Letter> letters_;
    // Made at the first draw after a change.
    std::vector<Quad> fills_;
    std::vector<Quad> outlines_;
    bool rasterised_ = false;
    /// The pixels to a point of the letters in `fills_` and `outlines_`.
    int detail_ = 1;
};

}  // namespace engine
