/*
 * Renders an animation as a row of ten cells on one canvas. For each cell it picks a frame, finds
 * the parts that have a pose then, cuts and tints their pixels from the texture, and lets cairo
 * place them. Parts are painted in list order, so later ones lie on top.
 */
#include "tools/assets/FilmStrip.h"

#include "tools/assets/Canvas.h"

namespace packer {
namespace {

using engine::AnimationFile;

constexpr int kFrames = 10;
constexpr int kFrameWidth = 177;
constexpr int kFrameHeight = 236;
// A cell thus shows 750 units across and, at the same scale, 1000 down.
constexpr double kScale = kFrameWidth / 750.0;

engine::Bitmap cutAndTint(const engine::Bitmap& texture, const AnimationFile::Part& part,
                          const AnimationFile::Pose& pose) {
    const auto [left, top, width, height] = part.source;
    engine::Bitmap cell{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        for (int i = left * 4; i < (left + width) * 4; ++i) {
            // Alpha is left as it is, because drawPart applies the pose's alpha to the whole part.
            // A channel of 200 under a tint of 128 becomes 100.
            const int tint = i % 4 == 3 ? 255 : pose.color[i % 4];
            cell.pixels.push_back(static_cast<std::uint8_t>(texture.pixels[y * texture.width * 4 + i] * tint / 255));
        }
    }
    return cell;
}

void drawPart(cairo_t* context, const engine::Bitmap& texture, const AnimationFile::Part& part,
              const AnimationFile::Pose& pose) {
    const auto [a, b, c, d, x, y] = pose.transform;
    if (a * d == b * c) return;  // cairo refuses a flat matrix.
    // Bitmap rows run downwards while the strip's y axis points up; negating c and d turns the
    // part upright again.
    const cairo_matrix_t matrix{a, b, -c, -d, x, y};
    const engine::Bitmap cell = cutAndTint(texture, part, pose);
    cairo_save(context);
    cairo_transform(context, &matrix);
    cairo_translate(context, cell.width / -2.0, cell.height / -2.0);
    cairo_rectangle(context, 0, 0, cell.width, cell.height);
    cairo_clip(context);
    cairo_set_source_surface(context, Canvas(cell).surface(), 0, 0);
    // Repeats the border pixels, so that scaling does not blend the edges with transparency; the
    // clip cuts off the surplus.
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_set_operator(context, part.additive != 0 ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(context, pose.color[3] / 255.0);
    cairo_restore(context);
}

}  // namespace

engine::Bitmap drawFilmStrip(const AnimationFile::Animation& animation, const engine::Bitmap& texture) {
    const Canvas canvas(kFrames * kFrameWidth, kFrameHeight);
    cairo_t* context = canvas.context();
    for (int i = 0; i < kFrames; ++i) {
        cairo_save(context);
        cairo_rectangle(context, i * kFrameWidth, 0, kFrameWidth - 2, kFrameHeight);
        cairo_clip(context);
        cairo_set_source_rgb(context, 0.2, 0.2, 0.33);
        cairo_paint(context);
        cairo_translate(context, (i + 0.5) * kFrameWidth, kFrameHeight / 2.0);
        cairo_scale(context, kScale, -kScale);
        // With 101 frames the cells show 10, 20 and so on to 100; the last cell shows the last
        // frame.
        const int frame = (i + 1) * (animation.frameCount - 1) / kFrames;
        for (const AnimationFile::Part& part : animation.parts) {
            // Poses count from the part's first frame: 30 poses from frame 20 cover frames 20 to
            // 49.
            const int step = frame - part.firstFrame;
            if (step >= 0 && step < std::ssize(part.poses)) drawPart(context, texture, part, part.poses[step]);
        }
        cairo_restore(context);
    }
    return canvas.toBitmap();
}

}  // namespace packer
