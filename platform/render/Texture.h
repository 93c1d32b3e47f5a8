#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/render/TextureFile.h"

namespace engine {

class Coverage;

/// Pixels to draw from. They go to the graphics card at the first draw.
class Texture final : public Ref {
public:
    explicit Texture(Bitmap bitmap);
    /// With the map of its pixels made already, on the thread that decoded them.
    Texture(Bitmap bitmap, std::unique_ptr<Coverage> coverage);
    ~Texture() override;

    Size getSize() const { return {width_, height_}; }
    /// Overwrites a part, whose top left is at (x, y).
    void paste(const Bitmap& part, int x, int y);

    /// Makes this the texture that GL draws with, its pixels all handed to the graphics card. For the renderer.
    void bind();
    /// Hands the next rows of pixels, about `bytes` of them, to the graphics card, so that a large picture can go over
    /// several frames. True once all of them are there.
    bool uploadPart(std::size_t bytes);
    /// Null for a texture that has been pasted into, or that was made without pixels.
    Coverage* coverage();

private:
    /// Names the texture on the card and makes room for all its pixels, given now or `uploadRows` later.
    void create(const void* pixels);
    void uploadRows(int rows);

    int width_;
    int height_;
    Bitmap waiting_;
    unsigned name_ = 0;
    /// The rows from the top that the graphics card has; `waiting_` keeps all of them until it has the last.
    int uploadedRows_ = 0;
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
