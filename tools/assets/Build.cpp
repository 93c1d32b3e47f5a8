/*
 * Makes the files that the manifest lists and puts them into the output folder. run handles the
 * entries in parallel, then the sheets, then clears out what was not delivered. An entry without
 * roots is a frame of a sheet: makeEntry leaves its drawing in frameDrawings_, where makeSheet
 * picks it up. The other entries go through makeFile, which chooses a maker by file extension.
 * Costly results go through the workshop's cache, keyed by a recipe of all that shapes them.
 */
#include "tools/assets/Build.h"

#include "tools/assets/Animator.h"
#include "tools/assets/Atlas.h"
#include "tools/assets/Drawing.h"
#include "tools/assets/Sound.h"
#include "tools/assets/Studio.h"

#include <algorithm>

namespace packer {
namespace {

/// "narrow=0.84 family=Varnoth_Text" draws a packaged face narrower, under its own family name (an underscore for
/// each space).
std::string makeNarrowFont(const Entry& entry, const Workshop& workshop) {
    const fs::path tool = workshop.content().parent_path() / "tools" / "narrow-font";
    const std::string width = entry.parameters.at("narrow");
    std::string family = valueOr(entry.parameters, "family", "Varnoth");
    std::ranges::replace(family, '_', ' ');
    // Holds the tool's own text too, so a change to the tool makes the font anew.
    const std::string recipe = "narrow font " + width + " " + family + " " + readFile(tool) + readFile(entry.source);
    return workshop.remember(recipe, [&] { return Studio().narrowFont(tool, entry.source, width, family); });
}

}  // namespace

// frameDrawings_ gets its full size here, so parallel calls of makeEntry can each write their own
// slot without a lock.
Build::Build(const Manifest& manifest, const Workshop& workshop, fs::path out)
    : manifest_(manifest), workshop_(workshop), out_(std::move(out)), frameDrawings_(manifest.entries.size()) {}

std::vector<std::string> Build::run() {
    auto errors = runInParallel(manifest_.entries.size(), [this](std::size_t i) { makeEntry(i); });
    // Has to follow the entries, since sheets read the drawings that those leave behind.
    auto sheetErrors =
        runInParallel(manifest_.sheets.size(), [this](std::size_t i) { makeSheet(manifest_.sheets[i]); });
    std::ranges::move(sheetErrors, std::back_inserter(errors));
    // After an error delivered_ is incomplete, and clearing up would delete earlier files of the
    // entries that failed.
    if (errors.empty()) removeLeftovers();
    return errors;
}

void Build::makeEntry(std::size_t index) {
    const Entry& entry = manifest_.entries[index];
    try {
        if (entry.roots.empty()) {
            std::string svg = composeDrawing(entry.source, entry.parameters, workshop_.content());
            workshop_.pictureFile(".pvr.ccz", svg);  // Drawn now, on all cores; the sheet finds it in the cache.
            frameDrawings_[index] = std::move(svg);
            return;
        }
        const std::string bytes = makeFile(entry);
        for (const fs::path& root : entry.roots) deliver(out_ / root / entry.name, bytes);
    } catch (const std::exception& error) {
        throw Error(entry.place + ": " + entry.name + ": " + error.what());
    }
}

std::string Build::makeFile(const Entry& entry) const {
    const fs::path kind = entry.source.extension();
    if (kind == ".svg") {
        return workshop_.pictureFile(entry.name, composeDrawing(entry.source, entry.parameters, workshop_.content()));
    }
    if (kind == ".anim") return makeAnimationFile(entry, workshop_);
    if (kind == ".abc") return makeMusic(entry, workshop_);
    if (kind == ".sfx") return makeSoundEffect(entry, workshop_);
    if (entry.parameters.contains("narrow")) return makeNarrowFont(entry, workshop_);
    return readFile(entry.source);
}

void Build::makeSheet(const Sheet& sheet) {
    std::vector<std::size_t> frames = sheet.frames;
    // A frame whose entry failed has no drawing. The sheet is made from the rest, and the entry's
    // error is still returned by run.
    std::erase_if(frames, [this](std::size_t i) { return frameDrawings_[i].empty(); });
    std::string recipe = "packed sheet " + sheet.texture;
    std::vector<std::string> names;
    // Names and drawings both go into the recipe, and names keeps the order of frames, which
    // frameList relies on.
    for (const std::size_t i : frames) recipe += names.emplace_back(manifest_.entries[i].name) + frameDrawings_[i];

    // The frame list and the texture are one product, parted by a zero byte.
    const std::string product = workshop_.remember(recipe, [&] {
        std::vector<engine::Bitmap> pictures;
        for (const std::size_t i : frames) pictures.push_back(workshop_.picture(frameDrawings_[i]));
        const Atlas atlas(std::move(pictures), sheet.frameList);
        return atlas.frameList(fs::path(sheet.texture).filename(), names) + '\0' +
               workshop_.encode(sheet.texture, atlas.draw());
    });
    // The first zero byte is the right one because the frame list is plain text; zeros within the
    // texture come later and stay in it.
    const std::size_t gap = product.find('\0');
    deliver(out_ / kPackageImages / sheet.frameList, product.substr(0, gap));
    deliver(out_ / kPackageImages / sheet.texture, product.substr(gap + 1));
}

void Build::deliver(const fs::path& file, const std::string& bytes) {
    // A file with the same bytes is left untouched and so keeps its time of change.
    if (!fs::exists(file) || readFile(file) != bytes) writeFile(file, bytes);
    // Entries and sheets are delivered from several threads, and they share this set. Unchanged
    // files must be entered as well, or removeLeftovers would delete them.
    const std::scoped_lock lock(mutex_);
    delivered_.insert(file);
}

/// A file whose line has left the manifests must go too, or it would hide that the game still asks for it.
void Build::removeLeftovers() const {
    for (const char* root : {"package", "resources"}) {
        fs::create_directories(out_ / root);
        // The whole listing is taken before anything is removed, so that deleting does not disturb
        // the walk through the folders.
        const std::vector<fs::directory_entry> files(fs::recursive_directory_iterator(out_ / root), {});
        for (const auto& file : files) {
            if (file.is_regular_file() && !delivered_.contains(file.path())) fs::remove(file);
        }
    }
}

}  // namespace packer
