/*
 * Wraps a cairo image surface with its context, and moves pictures between SVG text, bitmaps of R,
 * G, B, A bytes and PNG. SVG is drawn by librsvg onto a new canvas and read back as a bitmap.
 * Colours are reordered but not rescaled on the way, so a bitmap carries premultiplied alpha just
 * as cairo does.
 */
#include "tools/assets/Canvas.h"

#include "tools/assets/Support.h"

#include <librsvg/rsvg.h>

#include <cmath>

namespace packer {
namespace {

constexpr int kMaxSide = 4096;

[[noreturn]] void fail(GError* error) {
    const std::string message = error->message;
    g_error_free(error);
    throw Error(message);
}

}  // namespace

// cairo reports failure through a status, not a null pointer, and a context made for a failed
// surface is itself in error, so one check covers both.
Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      context_(cairo_create(surface_.get()), cairo_destroy) {
    if (cairo_status(context()) != CAIRO_STATUS_SUCCESS) throw Error("the picture is too large");
}

// The bytes 10 20 30 FF (hexadecimal) become the word FF102030. The bitmap must hold width times
// height pixels; ARGB32 rows have no padding, so a single run fills them.
Canvas::Canvas(const engine::Bitmap& bitmap) : Canvas(bitmap.width, bitmap.height) {
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface()));
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) {
        const std::uint8_t* in = &bitmap.pixels[i];
        *out++ = std::uint32_t{in[3]} << 24 | std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
    }
    cairo_surface_mark_dirty(surface());
}

engine::Bitmap Canvas::rasterise(const std::string& svg) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle) fail(error);
    RsvgRectangle area{};
    rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &area.width, &area.height);
    // The area starts at zero, so a root without a size in pixels is refused here too.
    if (area.width < 1 || area.height < 1 || area.width > kMaxSide || area.height > kMaxSide) {
        throw Error("the drawing needs a width and a height from 1 to 4096");
    }
    const Canvas canvas(static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height)));
    if (rsvg_handle_render_document(handle.get(), canvas.context(), &area, &error) == FALSE) fail(error);
    return canvas.toBitmap();
}

engine::Bitmap Canvas::toBitmap() const {
    // Pending drawing must be finished before the memory is read directly.
    cairo_surface_flush(surface());
    engine::Bitmap bitmap{cairo_image_surface_get_width(surface()), cairo_image_surface_get_height(surface()), {}};
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width * bitmap.height) * 4);
    const auto* in = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface()));
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++in) {
        // Red, green, blue, then alpha: the word FF102030 gives back 10 20 30 FF.
        for (const int shift : {16, 8, 0, 24}) bitmap.pixels[i++] = static_cast<std::uint8_t>(*in >> shift);
    }
    return bitmap;
}

std::string Canvas::toPng() const {
    std::string png;
    const auto append = [](void* target, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface(), append, &png) != CAIRO_STATUS_SUCCESS)
        throw Error("cannot write a PNG");
    return png;
}

}  // namespace packer
