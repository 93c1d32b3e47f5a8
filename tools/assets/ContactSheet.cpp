/*
 * Draws chosen pictures as labelled tiles on one PNG. The patterns are first turned into tiles;
 * drawings are then rendered in parallel, while film strips arrive already drawn. Layout comes
 * after that, because it needs the size of each picture, and its result sets the size of the
 * canvas on which the tiles are painted.
 */
#include "tools/assets/ContactSheet.h"

#include "tools/assets/Animator.h"
#include "tools/assets/Canvas.h"
#include "tools/assets/Drawing.h"
#include "tools/assets/FilmStrip.h"

#include <fmt/core.h>

#include <algorithm>

namespace packer {
namespace {

constexpr int kSheetWidth = 1800;
constexpr int kGap = 10;
constexpr int kLabelHeight = 32;
constexpr int kLabelWidth = 110;

// A picture without pixels marks a drawing that is still to be rendered; scale, x and y are set by
// layOut.
struct Tile {
    Entry entry;
    engine::Bitmap picture;
    double scale = 1;
    int x = 0;
    int y = 0;
};

// The entry is a copy, since its name gives way to that of each animation. Its source stays, and
// layOut knows a film strip by that.
void addFilmStrips(std::vector<Tile>& tiles, Entry entry, const Workshop& workshop) {
    const auto file = engine::AnimationFile::decode(makeAnimationFile(entry, workshop)).value();
    const engine::Bitmap texture = workshop.decode(file.texture);
    for (const auto& animation : file.animations) {
        entry.name = animation.name;
        tiles.push_back({entry, drawFilmStrip(animation, texture)});
    }
}

std::vector<Tile> choose(const Manifest& manifest, const Workshop& workshop, const std::vector<std::string>& patterns) {
    std::vector<Tile> tiles;
    for (const std::string& pattern : patterns) {
        const std::size_t before = tiles.size();
        for (const Entry& entry : manifest.entries) {
            // The third test lets a pattern name a manifest: with ":*" added it fits a place such
            // as "file:12". An entry that fits two patterns gets two tiles.
            const bool wanted =
                matches(pattern, entry.name) || matches(pattern, entry.source) || matches(pattern + ":*", entry.place);
            if (wanted && entry.source.extension() == ".svg") tiles.push_back({entry, {}});
            if (wanted && entry.source.extension() == ".anim") addFilmStrips(tiles, entry, workshop);
        }
        // What counts is whether a tile was added, so a pattern that fits just entries of other
        // kinds is still tried as a path.
        if (tiles.size() > before) continue;
        if (!fs::is_regular_file(pattern)) throw Error("no picture fits " + pattern);
        tiles.push_back({{fs::path(pattern).stem(), pattern, {}, pattern, {}}, {}});
    }
    return tiles;
}

/// Sets the tiles out in rows, and returns the size that they take.
std::pair<int, int> layOut(std::vector<Tile>& tiles, int cell) {
    int x = kGap;
    int y = kGap;
    int right = 0;
    int bottom = 0;
    for (Tile& tile : tiles) {
        const int longest = tile.entry.source.extension() == ".anim" ? kSheetWidth : cell;
        // A picture of 400 x 200 in a cell of 200 gets the scale 0.5; smaller ones are not
        // enlarged. A film strip may take the whole sheet width.
        tile.scale = std::min(1.0, 1.0 * longest / std::max(tile.picture.width, tile.picture.height));
        const int width = std::max(kLabelWidth, static_cast<int>(tile.picture.width * tile.scale)) + kGap;
        // The next row starts at the lowest edge so far, gap included, so it clears the tallest
        // tile above it.
        if (x + width > kSheetWidth) {
            x = kGap;
            y = bottom;
        }
        tile.x = x;
        tile.y = y;
        x += width;
        right = std::max(right, x);
        bottom = std::max(bottom, y + kLabelHeight + static_cast<int>(tile.picture.height * tile.scale) + kGap);
    }
    return {right, bottom};
}

void draw(cairo_t* context, const Tile& tile) {
    cairo_save(context);
    cairo_translate(context, tile.x, tile.y);
    cairo_set_source_rgb(context, 0.98, 0.94, 0.78);
    cairo_move_to(context, 0, 12);
    cairo_show_text(context, tile.entry.name.c_str());
    cairo_move_to(context, 0, 27);
    cairo_show_text(context, fmt::format("{} x {}", tile.picture.width, tile.picture.height).c_str());

    cairo_translate(context, 0, kLabelHeight);
    cairo_scale(context, tile.scale, tile.scale);
    cairo_set_source_rgb(context, 0.27, 0.24, 0.38);
    cairo_rectangle(context, 0, 0, tile.picture.width, tile.picture.height);
    cairo_fill(context);
    // The canvas is a temporary, but the context's source keeps a reference to its surface until
    // the restore.
    cairo_set_source_surface(context, Canvas(tile.picture).surface(), 0, 0);
    cairo_paint(context);
    cairo_restore(context);
}

}  // namespace

std::string drawContactSheet(const Manifest& manifest, const Workshop& workshop,
                             const std::vector<std::string>& patterns, int cell) {
    std::vector<Tile> tiles = choose(manifest, workshop, patterns);
    // Each job writes to its own tile and the vector does not grow meanwhile, so no lock is
    // needed.
    const auto errors = runInParallel(tiles.size(), [&](std::size_t i) {
        const Entry& entry = tiles[i].entry;
        if (!tiles[i].picture.pixels.empty()) return;
        tiles[i].picture = workshop.picture(composeDrawing(entry.source, entry.parameters, workshop.content()));
    });
    if (!errors.empty()) throw Error(errors.front());

    const auto [width, height] = layOut(tiles, cell);
    const Canvas canvas(width, height);
    cairo_set_source_rgb(canvas.context(), 0.09, 0.07, 0.17);
    cairo_paint(canvas.context());
    cairo_select_font_face(canvas.context(), "M PLUS 1", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(canvas.context(), 13);
    for (const Tile& tile : tiles) draw(canvas.context(), tile);
    return canvas.toPng();
}

}  // namespace packer
