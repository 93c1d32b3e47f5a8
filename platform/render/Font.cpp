#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() { FT_Done_FreeType(library); }
};

namespace {
// Japanese faces declare very roomy lines; these shares of the size centre kana and digits in a compact one.
constexpr float kLineHeight = 1.2f;
constexpr float kAscent = 0.98f;

// For the few symbols that the game's own fonts lack.
constexpr const char* kFallbackFont = "fonts/fallback.ttf";

// Small, since a page is made in the frame that first needs it.
constexpr int kPageSide = 512;
constexpr int kPagesKept = 16;
constexpr int kLargestFont = kPageSide / 2;
// Beyond three pixels to a point the pages would fill faster than the letters gain.
constexpr int kFinestDetail = 3;

/// The textures that all fonts share, filled shelf by shelf. When too many are full it starts afresh; a label keeps
/// the pages that it shows.
struct Atlas {
    std::map<std::tuple<const Font*, char32_t, int, int>, Font::Glyph> glyphs;
    RefPtr<Texture> page;
    int pages = 0;
    int x = 0;
    int y = 0;
    int shelfHeight = 0;

    Rect place(const Bitmap& bitmap) {
        if (x + bitmap.width > kPageSide) y += std::exchange(shelfHeight, x = 0);
        if (!page || y + bitmap.height > kPageSide) turnPage();
        page->paste(bitmap, x, y);
        shelfHeight = std::max(shelfHeight, bitmap.height);
        return {std::exchange(x, x + bitmap.width), y, bitmap.width, bitmap.height};
    }

    void turnPage() {
        if (++pages % kPagesKept == 0) glyphs.clear();
        page = makeRef<Texture>(
            Bitmap{kPageSide, kPageSide, std::vector<std::uint8_t>(std::size_t{4} * kPageSide * kPageSide)});
        x = y = shelfHeight = 0;
    }
};

std::map<std::string, std::shared_ptr<Font::Face>> faces;
std::map<std::pair<std::string, int>, Font> fonts;
Atlas atlas;

std::shared_ptr<Font::Face> openFace(const std::string& file) {
    auto opened = std::make_shared<Font::Face>();
    if (FT_Init_FreeType(&opened->library) != 0) return nullptr;
    return FT_New_Face(opened->library, Files::fullPath(file).c_str(), 0, &opened->face) == 0 ? opened : nullptr;
}

std::shared_ptr<Font::Face> findFace(const std::string& file) {
    auto& face = faces[file];
    if (!face) face = openFace(file);
    return face;
}

/// The face that draws the character: the preferred one unless only the fallback has it.
FT_Face faceFor(char32_t character, FT_Face preferred) {
    if (FT_Get_Char_Index(preferred, character) != 0) return preferred;
    const auto fallback = findFace(kFallbackFont);
    return fallback && FT_Get_Char_Index(fallback->face, character) != 0 ? fallback->face : preferred;
}

void widen(FT_Library library, FT_Glyph& glyph, int outline) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, FT_Fixed{outline} * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

/// White, with a clear border of one pixel so that filtering picks up no neighbour.
Bitmap toBitmap(const FT_Bitmap& coverage) {
    Bitmap bitmap{static_cast<int>(coverage.width) + 2, static_cast<int>(coverage.rows) + 2, {}};
    bitmap.pixels.resize(std::size_t{4} * bitmap.width * bitmap.height);
    for (std::size_t row = 0; row < coverage.rows; ++row) {
        for (std::size_t column = 0; column < coverage.width; ++column) {
            std::fill_n(&bitmap.pixels[((row + 1) * bitmap.width + column + 1) * 4], 4,
                        coverage.buffer[row * coverage.pitch + column]);
        }
    }
    return bitmap;
}
}  // namespace

Font* Font::get(const std::string& file, float size) {
    const int points = std::clamp(static_cast<int>(std::lround(size)), 1, kLargestFont);
    if (const auto face = findFace(file)) return &fonts.try_emplace({file, points}, face, points).first->second;
    log::warn("Missing font: {}", file);
    return nullptr;
}

void Font::removeAll() {
    atlas = {};
    fonts.clear();
    faces.clear();
}

Font::Font(std::shared_ptr<Face> face, int size) : face_(std::move(face)), size_(size) {}

float Font::ascent() const {
    return std::round(static_cast<float>(size_) * kAscent);
}

float Font::lineHeight() const {
    return std::round(static_cast<float>(size_) * kLineHeight);
}

bool Font::hasGlyph(char32_t character) const {
    return FT_Get_Char_Index(faceFor(character, face_->face), character) != 0;
}

float Font::advance(char32_t character) {
    const auto [entry, isNew] = advances_.try_emplace(character);
    if (!isNew || character < U' ') return entry->second;
    if (!hasGlyph(character)) log::warn("Missing glyph: U+{:04X}", static_cast<unsigned>(character));
    FT_Fixed units = 0;
    const FT_Face face = faceFor(character, face_->face);
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units);
    return entry->second = static_cast<float>(units * size_) / static_cast<float>(face->units_per_EM);
}

int Font::detailFor(float pixelsPerPoint) {
    // A little magnification is softer to the eye than letters that shrink by half.
    constexpr float kMagnificationBorne = 0.25f;
    return std::clamp(static_cast<int>(std::ceil(pixelsPerPoint - kMagnificationBorne)), 1, kFinestDetail);
}

Font::Glyph Font::glyph(char32_t character, int outline, int detail) {
    detail = std::clamp(detail, 1, std::max(1, kLargestFont / size_));
    const auto key = std::tuple(this, character, outline, detail);
    if (const auto found = atlas.glyphs.find(key); found != atlas.glyphs.end()) return found->second;

    Glyph result;
    FT_Glyph shape = nullptr;
    const FT_Face face = faceFor(character, face_->face);
    FT_Set_Pixel_Sizes(face, 0, size_ * detail);
    if (character > U' ' && FT_Load_Char(face, character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
        FT_Get_Glyph(face->glyph, &shape) == 0) {
        if (outline > 0) widen(face_->library, shape, outline * detail);
        if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
            const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(shape);
            const Bitmap bitmap = toBitmap(drawn->bitmap);
            const float points = 1.0f / static_cast<float>(detail);
            result.source = atlas.place(bitmap);
            result.texture = atlas.page;
            result.offset = Vec2(drawn->left - 1, drawn->top + 1 - bitmap.height) * points;
            result.size = {static_cast<float>(bitmap.width) * points, static_cast<float>(bitmap.height) * points};
        }
        FT_Done_Glyph(shape);
    }
    return atlas.glyphs[key] = result;
}

}  // namespace engine
