#include "platform/render/TextureCache.h"

#include <SDL_image.h>
#include <malloc.h>

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Preloader.h"
#include "platform/core/WorkCounts.h"
#include "platform/render/Coverage.h"

namespace engine {

namespace {
constexpr int kLargestSide = 8192;

struct SheetFrame {
    SpriteFrame frame;
    std::string sheet;
};

constexpr int kLoaderThreads = 2;
/// A strip of a texture: what a software renderer makes room for and takes in a millisecond or two.
constexpr std::size_t kUploadBytesPerFrame = std::size_t{1} << 20;

TextureKey textureKey{};
std::unordered_map<std::string, RefPtr<Texture>> textures;
std::unordered_map<std::string, SheetFrame> frames;
/// The files of every PreparedTextures that lives, once for each; and its sheets, whose textures it holds too.
std::unordered_multiset<std::string> heldFiles;
std::unordered_multiset<std::string> heldSheets;
/// The frame lists of the sheets read so far, by sheet file. They are small, and a sheet is shown again and again, so
/// they are kept: a scene that adds a sheet need not wait for the disk to read its list.
std::unordered_map<std::string, ValueMap> sheetLists;
/// Sheets whose textures are to be prepared as soon as their lists are known.
std::unordered_set<std::string> sheetsAwaited;
/// The callbacks of `addImageAsync`, by file, until it is in the cache.
std::unordered_map<std::string, std::vector<std::function<void(Texture*)>>> callbacks;
/// Textures that the graphics card does not yet have whole, to hand to it a few rows a frame.
std::deque<Weak<Texture>> uploads;
bool uploading = false;
/// Textures that the cache has let go of, oldest first, until their memory goes back to the system.
std::vector<RefPtr<Texture>> dropped;
bool releasing = false;
/// What a software renderer gives back in a millisecond or two.
constexpr std::size_t kReleaseBytesPerFrame = std::size_t{4} << 20;
/// Frames without a release before the heap's free pages go back: handing them back takes a few milliseconds, for
/// which a change of scene has no room, and while it lasts nothing else may allocate.
constexpr int kCalmFramesBeforeTrim = 120;
/// Counts down to the trim; 0 when none is due.
int framesToTrim = 0;

/// Checked before decoding, so that a tiny file cannot ask for gigabytes.
bool hasModestPngHeader(std::string_view bytes) {
    const auto side = [bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (const char byte : bytes.substr(at, 4)) value = value << 8 | static_cast<unsigned char>(byte);
        return value;
    };
    return bytes.size() > 24 && side(16) <= kLargestSide && side(20) <= kLargestSide;
}

std::optional<Bitmap> decodePng(std::string_view bytes) {
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    static const int ready = IMG_Init(IMG_INIT_PNG);
    if (!ready || !hasModestPngHeader(bytes)) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const Surface loaded(IMG_LoadPNG_RW(source), SDL_FreeSurface);
    SDL_RWclose(source);
    const bool isRgba = loaded && loaded->format->format == SDL_PIXELFORMAT_RGBA32;
    const Surface converted(
        loaded && !isRgba ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
        SDL_FreeSurface);
    const SDL_Surface* rgba = isRgba ? loaded.get() : converted.get();
    if (!rgba) return std::nullopt;
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels);
    Bitmap bitmap{rgba->w, rgba->h, {from, from + std::size_t{4} * rgba->w * rgba->h}};
    for (std::uint8_t *pixel = bitmap.pixels.data(), *end = pixel + bitmap.pixels.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
    }
    return bitmap;
}

std::mutex loadCountsMutex;
/// The threads that have loaded each file, once for each time.
std::unordered_map<std::string, std::vector<std::thread::id>> loaders;

/// The pixels of a file, and the map of where they are clear and opaque, which the renderer wants at the first draw.
struct Picture {
    Bitmap bitmap;
    std::unique_ptr<Coverage> coverage;
};

/// On a loader, or on the main thread for a file that none has begun.
std::optional<Picture> load(const std::string& file) {
    {
        const std::scoped_lock lock(loadCountsMutex);
        loaders[file].push_back(std::this_thread::get_id());
    }
    const auto bytes = Files::read(file);
    auto bitmap = bytes ? TextureCache::decode(*bytes) : std::nullopt;
    if (!bitmap) return std::nullopt;
    auto coverage = std::make_unique<Coverage>(*bitmap);
    return Picture{std::move(*bitmap), std::move(coverage)};
}

void uploadNext();
void releaseSome();
void forgetWaitsAtShutdown();
void sheetArrived(const std::string& sheetFile);

WorkCounts<std::string> listReads;

/// Any thread.
ValueMap readSheetList(const std::string& sheetFile) {
    listReads.count(sheetFile);
    return Files::readPropertyList(sheetFile);
}

Preloader<ValueMap> sheetLoader("sheet-load", 1, readSheetList, sheetArrived);

std::string textureOf(const std::string& sheetFile, const ValueMap& list) {
    const auto texture = list.find("texture");
    if (texture == list.end() || texture->second.asString().empty()) return "";
    return std::filesystem::path(sheetFile).replace_filename(texture->second.asString()).string();
}

/// A list that is missing or damaged is not kept: a download may bring it.
const ValueMap& keepSheetList(const std::string& sheetFile, ValueMap list) {
    static const ValueMap kNone;
    const bool awaited = sheetsAwaited.erase(sheetFile) > 0;
    if (list.empty()) return kNone;
    forgetWaitsAtShutdown();
    const ValueMap& kept = sheetLists.insert_or_assign(sheetFile, std::move(list)).first->second;
    if (awaited) {
        if (std::string texture = textureOf(sheetFile, kept); !texture.empty()) TextureCache::prepare({texture});
    }
    return kept;
}

/// The kept list, or the one that the loader has read, or else the file read now.
const ValueMap& sheetList(const std::string& sheetFile) {
    if (const auto found = sheetLists.find(sheetFile); found != sheetLists.end()) return found->second;
    auto taken = sheetLoader.take(sheetFile);
    return keepSheetList(sheetFile, taken ? std::move(*taken) : readSheetList(sheetFile));
}

void sheetArrived(const std::string& sheetFile) {
    if (auto list = sheetLoader.takeMade(sheetFile); list && !sheetLists.contains(sheetFile)) {
        keepSheetList(sheetFile, std::move(*list));
    }
}

/// What waits for a later frame goes with the platform.
void forgetWaitsAtShutdown() {
    static bool forgets = false;
    if (std::exchange(forgets, true)) return;
    MainThread::atShutdown([] {
        callbacks.clear();
        sheetLists.clear();
        sheetsAwaited.clear();
        uploads.clear();
        uploading = false;
        releasing = false;
        framesToTrim = 0;
        forgets = false;
    });
}

/// Whatever part of a texture a frame draws goes to the card in that frame; the rest follows a few rows a frame, so
/// that the pixels need not wait in memory as well.
Texture* keep(const std::string& file, std::optional<Picture> picture) {
    if (!picture) return nullptr;
    const auto texture = makeRef<Texture>(std::move(picture->bitmap), std::move(picture->coverage));
    TextureCache::upload(texture);
    return textures.try_emplace(file, texture).first->second;
}

void arrived(const std::string& file);

Preloader<std::optional<Picture>> loader("picture-load", kLoaderThreads, load, arrived);

/// Runs the callbacks that wait for the file: now, when this is a later frame than theirs already, or else in the next.
void answer(const std::string& file, Texture* texture, bool now) {
    auto waiting = callbacks.extract(file);
    if (waiting.empty()) return;
    auto run = [waiting = std::move(waiting.mapped()), texture = RefPtr(texture)] {
        for (const auto& callback : waiting) callback(texture);
    };
    if (now) return run();
    MainThread::post(std::move(run));
}

Texture* keepMade(const std::string& file, std::optional<Picture> picture, bool inLaterFrame) {
    Texture* texture = keep(file, std::move(picture));
    answer(file, texture, inLaterFrame);
    return texture;
}

void arrived(const std::string& file) {
    if (auto picture = loader.takeMade(file)) keepMade(file, std::move(*picture), true);
}

/// Part of one texture a frame, so that no frame pays for many, nor for all of a large one.
bool isOnlyDropped(const Texture* texture) {
    return !texture->isShared() && std::ranges::find(dropped, texture) != dropped.end();
}

void uploadNext() {
    while (!uploads.empty()) {
        Texture* texture = uploads.front();
        if (texture && isOnlyDropped(texture)) texture = nullptr;
        if (texture && !texture->uploadPart(kUploadBytesPerFrame)) break;
        uploads.pop_front();
        if (texture) break;
    }
    uploading = !uploads.empty();
    if (uploading) MainThread::post(uploadNext);
}

std::size_t bytesOf(const Texture& texture) {
    return std::size_t{4} * static_cast<std::size_t>(texture.getSize().width * texture.getSize().height);
}

/// A few dropped textures a frame, of those that nothing shows any more, so that no frame gives back the memory of a
/// whole scene. Once the game has been calm a while after the last, the heap's free pages go back too: pictures of
/// every size leave holes in it, which would otherwise stay resident and add up.
void releaseSome() {
    std::size_t released = 0;
    std::erase_if(dropped, [&](const RefPtr<Texture>& texture) {
        if (texture->isShared() || released >= kReleaseBytesPerFrame) return false;
        released += bytesOf(*texture);
        return true;
    });
    if (released > 0) {
        framesToTrim = kCalmFramesBeforeTrim;
    } else if (framesToTrim > 0 && --framesToTrim == 0) {
        malloc_trim(0);
    }
    releasing = !dropped.empty() || framesToTrim > 0;
    if (releasing) MainThread::post(releaseSome);
}

bool addFrames(const std::string& sheetFile, const ValueMap& sheet, Texture* texture) {
    const auto list = sheet.find("frames");
    if (!texture || list == sheet.end() || list->second.getType() != Value::Type::Map) return false;
    const ValueMap& entries = list->second.asValueMap();
    const Rect bounds({}, texture->getSize());
    std::vector<SpriteFrame> cut;
    for (const auto& [name, entry] : entries) {
        const Rect rect{entry["x"].asInt(), entry["y"].asInt(), entry["width"].asInt(), entry["height"].asInt()};
        const bool inside = bounds.containsPoint(rect.origin) && bounds.containsPoint({rect.maxX(), rect.maxY()});
        if (!inside || rect.size.width <= 0 || rect.size.height <= 0) return false;
        cut.push_back({texture, rect, name});
    }
    for (const SpriteFrame& frame : cut) frames[frame.name] = {frame, sheetFile};
    return true;
}
}  // namespace

void TextureCache::setKey(const TextureKey& key) {
    textureKey = key;
}

std::optional<Bitmap> TextureCache::decode(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") ? decodePng(bytes) : decodeTextureFile(bytes, textureKey);
}

int TextureCache::countLoadsForTests(const std::string& file, bool onThisThread) {
    const std::scoped_lock lock(loadCountsMutex);
    const auto found = loaders.find(file);
    if (found == loaders.end()) return 0;
    if (!onThisThread) return static_cast<int>(found->second.size());
    return static_cast<int>(std::ranges::count(found->second, std::this_thread::get_id()));
}

Texture* TextureCache::addImage(const std::string& file) {
    if (const auto found = textures.find(file); found != textures.end()) return found->second.get();
    // Asked for ahead, it is made once: by a loader, or here if none has begun.
    if (auto made = loader.take(file)) return keepMade(file, std::move(*made), false);
    return keep(file, load(file));
}

void TextureCache::addImageAsync(const std::string& file, std::function<void(Texture*)> callback) {
    if (const auto found = textures.find(file); found != textures.end()) {
        return MainThread::post([callback = std::move(callback), texture = found->second] { callback(texture); });
    }
    forgetWaitsAtShutdown();
    callbacks[file].push_back(std::move(callback));
    loader.request(file);
}

void TextureCache::prepare(std::vector<std::string> files) {
    for (std::string& file : files) {
        if (!textures.contains(file)) addImageAsync(file, [](Texture*) {});
    }
}

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::upload(Texture* texture) {
    forgetWaitsAtShutdown();
    uploads.emplace_back(texture);
    if (!std::exchange(uploading, true)) MainThread::post(uploadNext);
}

void TextureCache::drop(RefVector<Texture> textures) {
    forgetWaitsAtShutdown();
    dropped.insert(dropped.end(), std::make_move_iterator(textures.begin()), std::make_move_iterator(textures.end()));
    if (!std::exchange(releasing, true)) MainThread::post(releaseSome);
}

void TextureCache::removeAllTextures() {
    // A sheet's texture cannot go while its frames hold it, and out of the cache it would only be loaded twice.
    std::unordered_set<const Texture*> ofSheets;
    for (const auto& [name, frame] : frames) ofSheets.insert(frame.frame.texture.get());
    std::unordered_set<std::string> ofHeldSheets;
    for (const std::string& sheet : heldSheets) {
        if (const auto list = sheetLists.find(sheet); list != sheetLists.end()) {
            ofHeldSheets.insert(textureOf(sheet, list->second));
        }
    }
    RefVector<Texture> evicted;
    std::erase_if(textures, [&](auto& entry) {
        if (heldFiles.contains(entry.first) || ofHeldSheets.contains(entry.first) ||
            ofSheets.contains(entry.second.get())) {
            return false;
        }
        evicted.push_back(std::move(entry.second));
        return true;
    });
    drop(std::move(evicted));
}

void TextureCache::releaseDropped() {
    dropped.clear();
    // What was posted to release them has gone with the platform.
    releasing = false;
    framesToTrim = 0;
}

PreparedTextures::PreparedTextures(std::vector<std::string> files, std::vector<std::string> sheets)
    : files_(std::move(files)), sheets_(std::move(sheets)) {
    // A file or sheet that another one holds is on its way already.
    std::vector<std::string> fresh;
    for (const std::string& file : files_) {
        if (!heldFiles.contains(file)) fresh.push_back(file);
    }
    std::vector<std::string> freshSheets;
    for (const std::string& sheet : sheets_) {
        if (!heldSheets.contains(sheet)) freshSheets.push_back(sheet);
    }
    heldFiles.insert(files_.begin(), files_.end());
    heldSheets.insert(sheets_.begin(), sheets_.end());
    TextureCache::prepare(std::move(fresh));
    SpriteFrameCache::prepare(freshSheets);
}

bool PreparedTextures::isReady() const {
    const auto isLoaded = [](const std::string& file) { return textures.contains(file) || !callbacks.contains(file); };
    return std::ranges::all_of(files_, isLoaded) && std::ranges::all_of(sheets_, [&](const std::string& sheet) {
               const auto list = sheetLists.find(sheet);
               if (list == sheetLists.end()) return !sheetLoader.isPending(sheet) && !sheetsAwaited.contains(sheet);
               return isLoaded(textureOf(sheet, list->second));
           });
}

PreparedTextures::~PreparedTextures() {
    for (const std::string& file : files_) heldFiles.erase(heldFiles.find(file));
    for (const std::string& sheet : sheets_) heldSheets.erase(heldSheets.find(sheet));
}

void SpriteFrameCache::prepare(const std::vector<std::string>& sheetFiles) {
    forgetWaitsAtShutdown();
    for (const std::string& sheet : sheetFiles) {
        if (const auto list = sheetLists.find(sheet); list != sheetLists.end()) {
            if (std::string texture = textureOf(sheet, list->second); !texture.empty())
                TextureCache::prepare({texture});
            continue;
        }
        sheetsAwaited.insert(sheet);
        sheetLoader.request(sheet);
    }
}

std::string SpriteFrameCache::textureFile(const std::string& sheetFile) {
    return textureOf(sheetFile, sheetList(sheetFile));
}

bool SpriteFrameCache::addSpriteFrames(const std::string& sheetFile) {
    const ValueMap& sheet = sheetList(sheetFile);
    const std::string texture = textureOf(sheetFile, sheet);
    return addFrames(sheetFile, sheet, texture.empty() ? nullptr : TextureCache::addImage(texture));
}

bool SpriteFrameCache::addSpriteFrames(const std::string& sheetFile, Texture* texture) {
    // Read afresh: a download may have replaced it.
    sheetLists.erase(sheetFile);
    return addFrames(sheetFile, keepSheetList(sheetFile, readSheetList(sheetFile)), texture);
}

void SpriteFrameCache::removeSpriteFrames(const std::string& sheetFile) {
    std::erase_if(frames, [&](const auto& entry) { return entry.second.sheet == sheetFile; });
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames.clear();
    // Their files may be about to change, as downloads are replaced.
    sheetLists.clear();
    sheetsAwaited.clear();
    sheetLoader.clear();
}

const SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) {
    const auto found = frames.find(name);
    return found == frames.end() ? nullptr : &found->second.frame;
}

std::optional<SpriteFrame> SpriteFrameCache::findPicture(const std::string& name) {
    if (const SpriteFrame* frame = getSpriteFrame(name)) return *frame;
    if (Texture* texture = TextureCache::addImage(name)) return SpriteFrame::whole(texture, name);
    return std::nullopt;
}

int SpriteFrameCache::countListReadsForTests(const std::string& sheetFile, bool onThisThread) {
    return listReads.of(sheetFile, onThisThread);
}

std::optional<SpriteFrame> SpriteFrameCache::requirePicture(const std::string& name) {
    auto picture = findPicture(name);
    if (!picture) log::warn("Missing picture: {}", name);
    return picture;
}

}  // namespace engine
