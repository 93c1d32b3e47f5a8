#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/render/TextureFile.h"

namespace engine {

class Coverage;

/// Pixels to draw from. They go to the graphics card at the first draw. A large picture goes there in strips of rows,
/// each a texture of its own on the card, so that no one frame has to make room there for all of it.
class Texture final : public Ref {
public:
    /// Rows of the picture, counted from the top, that one texture on the card holds.
    struct Strip {
        /// Those that it draws: from `first` to before `end`.
        int first;
        int end;
        /// Those that it holds: these, and a row of each neighbour, which smooth drawing reads near the edge.
        int heldFirst;
        int heldEnd;
    };

    explicit Texture(Bitmap bitmap);
    /// With the map of its pixels made already, on the thread that decoded them.
    Texture(Bitmap bitmap, std::unique_ptr<Coverage> coverage);
    ~Texture() override;

    Size getSize() const { return {width_, height_}; }
    /// Overwrites a part, whose top left is at (x, y).
    void paste(const Bitmap& part, int x, int y);

    /// Top first. A picture of up to about a megabyte, and one made without pixels, is one strip.
    const std::vector<Strip>& strips() const { return strips_; }
    /// Makes a strip the texture that GL draws with, its pixels all handed to the graphics card. For the renderer.
    void bind(std::size_t strip = 0);
    /// Hands the next rows of pixels, about `bytes` of them, to the graphics card, so that a large picture can go over
    /// several frames. True once all of them are there.
    bool uploadPart(std::size_t bytes);
    /// Null for a texture that has been pasted into, or that was made without pixels.
    Coverage* coverage();

    /// For tests: the most bytes of pixels in a strip of the textures made from now on.
    static void setStripBytesForTests(std::size_t bytes);

private:
    struct OnCard {
        unsigned name = 0;
        /// The held rows from the top that the graphics card has.
        int rows = 0;
    };

    /// Names the strip's texture on the card and makes room for its pixels, given now or by `uploadRows` later.
    void create(std::size_t strip, const void* pixels);
    void uploadRows(std::size_t strip, int rows);
    bool isWhole(std::size_t strip) const;
    /// Lets go of the pixels once the card has all of them.
    void forgetPixelsIfAllThere();

    int width_;
    int height_;
    /// Keeps all the rows until the card has every strip.
    Bitmap waiting_;
    std::vector<Strip> strips_;
    std::vector<OnCard> onCard_;
    bool changes_ = false;
    std::unique_ptr<Coverage> coverage_;
};

/// A named rectangle of a texture, counted from the top left. It keeps the texture, whatever the caches drop.
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect;
    std::string name;

    /// All of the texture.
    static SpriteFrame whole(Texture* texture, std::string name = {});
    /// A part of this frame, counted from its top left.
    SpriteFrame part(const Rect& area) const { return {texture, {rect.origin + area.origin, area.size}, name}; }
};

}  // namespace engine
