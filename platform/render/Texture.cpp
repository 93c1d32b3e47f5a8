/*
 * Moves a picture from memory into OpenGL textures, one for each strip of rows, and frees the copy
 * in memory once the card holds all of it. `bind` completes one strip at once for a draw, while
 * `uploadPart` works through them top first within a budget of rows. Both rely on `create` and
 * `uploadRows`, which keep the count of rows that each strip has on the card. An empty `waiting_`
 * means that no pixels are left to hand over, whether they have gone or were never given.
 */
#include "platform/render/Texture.h"

#include <GLES2/gl2.h>
#include <SDL_video.h>

#include <algorithm>

#include "platform/render/Coverage.h"

namespace engine {

namespace {
/// Making room on the card for a texture costs a software renderer about as much as handing it the pixels, and must be
/// done whole: a strip of this size is what a frame can take beside the rest of its work.
constexpr std::size_t kStripBytes = std::size_t{1} << 20;
std::size_t stripBytes = kStripBytes;

// A picture 1024 wide has rows of 4096 bytes, so 256 of them fit in a megabyte and a strip draws
// 254. At a height of 1000 the strips draw from 0, 254, 508 and 762; the second holds 253 to
// before 509, which is 256 rows.
std::vector<Texture::Strip> cutIntoStrips(int width, int height, bool hasPixels) {
    const auto rowBytes = std::size_t{4} * static_cast<std::size_t>(std::max(width, 1));
    const auto fitting = static_cast<int>(stripBytes / rowBytes);
    // With the rows of its neighbours, a strip still fits.
    const int rows = !hasPixels || height <= fitting ? height : std::max(fitting - 2, 1);
    std::vector<Texture::Strip> strips;
    // Even a height of 0 yields one strip, so that `bind` has a strip 0, and the step of at least
    // 1 then ends the loop.
    for (int first = 0; first == 0 || first < height; first += std::max(rows, 1)) {
        const int end = std::min(first + rows, height);
        const bool single = first == 0 && end == height;
        strips.push_back(
            {first, end, single ? 0 : std::max(first - 1, 0), single ? height : std::min(end + 1, height)});
    }
    return strips;
}
}  // namespace

// `strips_` is cut from the three members before it, and `onCard_` sized from `strips_`, so their
// order in the class must stay.
Texture::Texture(Bitmap bitmap)
    : width_(bitmap.width),
      height_(bitmap.height),
      waiting_(std::move(bitmap)),
      strips_(cutIntoStrips(width_, height_, !waiting_.pixels.empty())),
      onCard_(strips_.size()) {}

Texture::Texture(Bitmap bitmap, std::unique_ptr<Coverage> coverage) : Texture(std::move(bitmap)) {
    coverage_ = std::move(coverage);
}

Texture::~Texture() {
    // Deleting a name is a GL call, which needs a current context.
    if (!SDL_GL_GetCurrentContext()) return;
    for (const OnCard& strip : onCard_) {
        if (strip.name != 0) glDeleteTextures(1, &strip.name);
    }
}

void Texture::setStripBytesForTests(std::size_t bytes) {
    stripBytes = bytes ? bytes : kStripBytes;
}

void Texture::paste(const Bitmap& part, int x, int y) {
    // Set before any `bind` below: `create` asks for the coverage, and would otherwise map pixels
    // that are about to change.
    changes_ = true;
    const bool onCardAlready = std::ranges::any_of(onCard_, [](const OnCard& strip) { return strip.name != 0; });
    if (onCardAlready) {
        for (std::size_t index = 0; index < strips_.size(); ++index) {
            // Hands over the strip's waiting rows first; coming later, they would overwrite the
            // pasted ones.
            bind(index);
            const Strip& strip = strips_[index];
            // A row that two strips hold must change in both. Ten rows pasted at 250 reach a strip
            // holding 0 to before 255 as rows 250 to 254, and one holding 253 to before 509 as
            // rows 253 to 259.
            const int from = std::max(y, strip.heldFirst);
            const int to = std::min(y + part.height, strip.heldEnd);
            if (from >= to) continue;
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, from - strip.heldFirst, part.width, to - from, GL_RGBA,
                            GL_UNSIGNED_BYTE, part.pixels.data() + std::ptrdiff_t{from - y} * part.width * 4);
        }
        return;
    }
    const std::ptrdiff_t rowBytes = std::ptrdiff_t{part.width} * 4;
    // Nothing is clipped here, so the part must lie inside the picture.
    for (std::ptrdiff_t row = 0; row < part.height; ++row) {
        std::copy_n(part.pixels.begin() + row * rowBytes, rowBytes,
                    waiting_.pixels.begin() + ((y + row) * width_ + x) * 4);
    }
}

Coverage* Texture::coverage() {
    if (changes_) return nullptr;
    // Can be made only while the pixels wait in memory; once made, it outlives them.
    if (!coverage_ && !waiting_.pixels.empty()) coverage_ = std::make_unique<Coverage>(waiting_);
    return coverage_.get();
}

bool Texture::isWhole(std::size_t strip) const {
    return onCard_[strip].name != 0 && onCard_[strip].rows == strips_[strip].heldEnd - strips_[strip].heldFirst;
}

void Texture::bind(std::size_t strip) {
    if (onCard_[strip].name == 0) {
        const bool hasPixels = !waiting_.pixels.empty();
        create(strip,
               hasPixels ? waiting_.pixels.data() + std::ptrdiff_t{strips_[strip].heldFirst} * width_ * 4 : nullptr);
    } else {
        glBindTexture(GL_TEXTURE_2D, onCard_[strip].name);
        // `uploadPart` may have left the strip half filled, and a draw needs the rest now.
        if (!isWhole(strip)) uploadRows(strip, strips_[strip].heldEnd - strips_[strip].heldFirst - onCard_[strip].rows);
    }
    forgetPixelsIfAllThere();
}

bool Texture::uploadPart(std::size_t bytes) {
    const auto rowBytes = std::size_t{4} * static_cast<std::size_t>(std::max(width_, 1));
    // At least one row, so that even a tiny budget makes progress.
    int rows = static_cast<int>(std::clamp<std::size_t>(bytes / rowBytes, 1, std::max(height_, 1)));
    for (std::size_t strip = 0, begun = 0; strip < strips_.size() && rows > 0; ++strip) {
        if (isWhole(strip)) continue;
        const int held = strips_[strip].heldEnd - strips_[strip].heldFirst;
        // Making room for a strip costs as much as its rows: after the first, only one that fits whole is begun.
        if (begun++ > 0 && onCard_[strip].name == 0 && rows < held) break;
        // A strip that fits the budget goes whole, in one call. One without pixels only needs its
        // room, so the budget does not hold it back.
        if (onCard_[strip].name == 0 && (rows >= held || waiting_.pixels.empty())) {
            bind(strip);
            rows -= held;
            continue;
        }
        if (onCard_[strip].name == 0) {
            // Too large for this budget: room is made for the whole strip, and its rows follow
            // over several calls.
            create(strip, nullptr);
        } else {
            glBindTexture(GL_TEXTURE_2D, onCard_[strip].name);
        }
        const int now = std::min(rows, held - onCard_[strip].rows);
        uploadRows(strip, now);
        rows -= now;
    }
    forgetPixelsIfAllThere();
    // The names are checked too, because a texture made without pixels has an empty `waiting_`
    // from the start.
    return std::ranges::all_of(onCard_, [](const OnCard& strip) { return strip.name != 0; }) && waiting_.pixels.empty();
}

void Texture::create(std::size_t strip, const void* pixels) {
    coverage();  // While the pixels are still here.
    OnCard& onCard = onCard_[strip];
    glGenTextures(1, &onCard.name);
    glBindTexture(GL_TEXTURE_2D, onCard.name);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 by itself samples textures whose sides are not powers of two only when they
    // clamp to the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const int rows = strips_[strip].heldEnd - strips_[strip].heldFirst;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // With pixels still waiting, the new room counts as empty; with none to come, it counts as
    // full, so `isWhole` holds.
    onCard.rows = pixels || waiting_.pixels.empty() ? rows : 0;
}

// The strip must be bound already and its pixels still waiting. The next row counts from
// `heldFirst`: with 100 rows there, a strip held from 253 goes on at row 353 of the picture.
void Texture::uploadRows(std::size_t strip, int rows) {
    OnCard& onCard = onCard_[strip];
    const int top = strips_[strip].heldFirst + onCard.rows;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, onCard.rows, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    waiting_.pixels.data() + std::ptrdiff_t{top} * width_ * 4);
    onCard.rows += rows;
}

void Texture::forgetPixelsIfAllThere() {
    if (waiting_.pixels.empty()) return;
    for (std::size_t strip = 0; strip < strips_.size(); ++strip) {
        if (!isWhole(strip)) return;
    }
    // Waits for the last strip because neighbours share rows, and each strip reads its own from
    // this one bitmap.
    waiting_ = {};
}

// The texture must not be null, as its size is read here.
SpriteFrame SpriteFrame::whole(Texture* texture, std::string name) {
    return {texture, {{}, texture->getSize()}, std::move(name)};
}

}  // namespace engine
