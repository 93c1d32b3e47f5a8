#pragma once

#include "platform/render/TextureFile.h"

#include <cairo.h>

#include <memory>

namespace packer {

/// A cairo picture, and the way between it and bitmaps.
class Canvas final {
public:
    Canvas(int width, int height);
    explicit Canvas(const engine::Bitmap& bitmap);

    /// Draws plain SVG at the size that its root names.
    static engine::Bitmap rasterise(const std::string& svg);

    cairo_t* context() const { return context_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }
    engine::Bitmap toBitmap() const;
    std::string toPng() const;

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context_;
};

}  // namespace packer
