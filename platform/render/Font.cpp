#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Preloader.h"
#include "platform/core/WorkCounts.h"

namespace engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() { FT_Done_FreeType(library); }
};

/// A character drawn, before it has its place in the atlas.
struct Font::Drawn {
    Bitmap bitmap;
    int left = 0;
    int top = 0;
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
constexpr int kLoaderThreads = 3;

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

/// The main thread's faces, or a loader's: a face serves one thread at a time.
std::shared_ptr<Font::Face> findFace(std::map<std::string, std::shared_ptr<Font::Face>>& opened,
                                     const std::string& file) {
    auto& face = opened[file];
    if (!face) face = openFace(file);
    return face;
}

std::shared_ptr<Font::Face> findFace(const std::string& file) {
    return findFace(faces, file);
}

/// The face that draws the character: the preferred one unless only the fallback has it.
FT_Face faceFor(char32_t character, FT_Face preferred, const Font::Face* fallback) {
    if (FT_Get_Char_Index(preferred, character) != 0) return preferred;
    return fallback && FT_Get_Char_Index(fallback->face, character) != 0 ? fallback->face : preferred;
}

FT_Face faceFor(char32_t character, FT_Face preferred) {
    return faceFor(character, preferred, findFace(kFallbackFont).get());
}

void widen(FT_Library library, FT_Glyph& glyph, int outline) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, FT_Fixed{outline} * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

/// White, with a clear border of one pixel so that filtering picks up no neighbour.
Bitmap toBitmap(const FT_Bitmap& coverage);

WorkCounts<char32_t> draws;

/// Nothing for a blank. Any thread, with faces of its own.
std::optional<Font::Drawn> draw(FT_Library library, FT_Face preferred, const Font::Face* fallback, char32_t character,
                                int pixels, int outline) {
    draws.count(character);
    FT_Glyph shape = nullptr;
    const FT_Face face = faceFor(character, preferred, fallback);
    FT_Set_Pixel_Sizes(face, 0, pixels);
    if (character <= U' ' || FT_Load_Char(face, character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0) {
        return std::nullopt;
    }
    std::optional<Font::Drawn> drawn;
    if (outline > 0) widen(library, shape, outline);
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(shape);
        drawn = Font::Drawn{toBitmap(bitmapGlyph->bitmap), bitmapGlyph->left, bitmapGlyph->top};
    }
    FT_Done_Glyph(shape);
    return drawn;
}

/// What a glyph is asked for by, ahead: the font's file and size, the character, its outline and its detail.
struct GlyphKey {
    std::string file;
    int size = 0;
    char32_t character = 0;
    int outline = 0;
    int detail = 1;

    std::string name() const {
        return fmt::format("{}\n{} {} {} {}", file, size, static_cast<std::uint32_t>(character), outline, detail);
    }
    static GlyphKey of(const std::string& name) {
        GlyphKey key;
        const std::size_t end = name.rfind('\n');
        key.file = name.substr(0, end);
        std::uint32_t character = 0;
        std::istringstream(name.substr(end + 1)) >> key.size >> character >> key.outline >> key.detail;
        key.character = character;
        return key;
    }
};

/// On a loader, with faces of its own; they close when the loader ends.
std::optional<Font::Drawn> drawAhead(const std::string& name) {
    thread_local std::map<std::string, std::shared_ptr<Font::Face>> own;
    const GlyphKey key = GlyphKey::of(name);
    const auto face = findFace(own, key.file);
    if (!face) return std::nullopt;
    const auto fallback = findFace(own, kFallbackFont);
    return draw(face->library, face->face, fallback.get(), key.character, key.size * key.detail,
                key.outline * key.detail);
}

void placeMade(const std::string& name);

Preloader<std::optional<Font::Drawn>> loader("glyph-load", kLoaderThreads, drawAhead, placeMade);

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
    if (const auto face = findFace(file)) return &fonts.try_emplace({file, points}, face, file, points).first->second;
    log::warn("Missing font: {}", file);
    return nullptr;
}

void Font::removeAll() {
    loader.clear();
    atlas = {};
    fonts.clear();
    faces.clear();
}

Font::Font(std::shared_ptr<Face> face, std::string file, int size)
    : face_(std::move(face)), file_(std::move(file)), size_(size) {}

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

int Font::countDrawsForTests(char32_t character, bool onThisThread) {
    return draws.of(character, onThisThread);
}

int Font::clampDetail(int detail) const {
    return std::clamp(detail, 1, std::max(1, kLargestFont / size_));
}

std::string Font::nameOf(char32_t character, int outline, int detail) const {
    return GlyphKey{file_, size_, character, outline, detail}.name();
}

Font::Glyph Font::place(const std::optional<Font::Drawn>& drawn, int detail) {
    Glyph result;
    if (!drawn) return result;
    const float points = 1.0f / static_cast<float>(detail);
    result.source = atlas.place(drawn->bitmap);
    result.texture = atlas.page;
    result.offset = Vec2(drawn->left - 1, drawn->top + 1 - drawn->bitmap.height) * points;
    result.size = {static_cast<float>(drawn->bitmap.width) * points, static_cast<float>(drawn->bitmap.height) * points};
    return result;
}

Font::Glyph Font::glyph(char32_t character, int outline, int detail) {
    detail = clampDetail(detail);
    const auto key = std::tuple(this, character, outline, detail);
    if (const auto found = atlas.glyphs.find(key); found != atlas.glyphs.end()) return found->second;
    // Asked for ahead, it is drawn once: by a loader, or here if none has begun.
    auto made = loader.take(nameOf(character, outline, detail));
    const std::optional<Font::Drawn> drawn = made ? std::move(*made)
                                                  : draw(face_->library, face_->face, findFace(kFallbackFont).get(),
                                                         character, size_ * detail, outline * detail);
    // Placed only now, since placing may start a new page, which forgets the glyphs known so far.
    const Glyph result = place(drawn, detail);
    return atlas.glyphs[key] = result;
}

void Font::prepare(std::u32string_view characters, int outline, int detail) {
    detail = clampDetail(detail);
    for (const char32_t character : characters) {
        if (character > U' ' && !atlas.glyphs.contains(std::tuple(this, character, outline, detail))) {
            loader.request(nameOf(character, outline, detail));
        }
    }
}

namespace {
void placeMade(const std::string& name) {
    auto made = loader.takeMade(name);
    if (!made) return;
    const GlyphKey key = GlyphKey::of(name);
    const auto font = fonts.find({key.file, key.size});
    if (font == fonts.end()) return;
    const auto atlasKey = std::tuple(&font->second, key.character, key.outline, key.detail);
    if (atlas.glyphs.contains(atlasKey)) return;
    const Font::Glyph glyph = font->second.place(*made, key.detail);
    atlas.glyphs[atlasKey] = glyph;
}
}  // namespace

}  // namespace engine
