#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace engine {

/// A font file at one size. Fonts live until the platform shuts down.
class Font final {
public:
    /// A rasterised character in a shared texture: white, to be tinted.
    struct Glyph {
        RefPtr<Texture> texture;  ///< null for a blank
        Rect source;              ///< in the texture, from the top left, in pixels
        Vec2 offset;              ///< from the pen, on the baseline, to the lower left corner, in points
        Size size;                ///< in points
    };
    struct Face;
    struct Drawn;

    /// Null, with a warning, when the file is missing or damaged.
    static Font* get(const std::string& file, float size);
    static void removeAll();
    Font(std::shared_ptr<Face> face, std::string file, int size);

    /// From the top of a line to its baseline.
    float ascent() const;
    float lineHeight() const;
    bool hasGlyph(char32_t character) const;
    /// How far the pen moves. A character that the font lacks is logged.
    float advance(char32_t character);
    /// The character, widened on all sides by `outline` points, with `detail` pixels to a point.
    Glyph glyph(char32_t character, int outline = 0, int detail = 1);
    /// Draws the characters' glyphs on loader threads, so that the frame that first shows them need not. Each takes
    /// its place in a later frame; one asked for before a loader has begun it is drawn then, and only then.
    void prepare(std::u32string_view characters, int outline, int detail);
    /// Puts what a loader drew into the shared textures. For the font's own loaders.
    Glyph place(const std::optional<Drawn>& drawn, int detail);
    /// For tests: how often the character has been drawn, in any size, since the start: on any thread, or on the
    /// calling one.
    static int countDrawsForTests(char32_t character, bool onThisThread = false);
    /// The pixels to a point that keep letters crisp where a point covers that many pixels of the screen.
    static int detailFor(float pixelsPerPoint);

private:
    int clampDetail(int detail) const;
    /// What a loader is asked for.
    std::string nameOf(char32_t character, int outline, int detail) const;

    std::shared_ptr<Face> face_;
    std::string file_;
    int size_;
    std::unordered_map<char32_t, float> advances_;
};

}  // namespace engine
