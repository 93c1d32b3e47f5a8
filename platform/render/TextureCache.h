#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace engine {

/// Textures by file name: PNG, or the compressed and keyed ".pvr.ccz". Dropping one never harms what shows it.
class TextureCache final {
public:
    static void setKey(const TextureKey& key);

    /// The cached texture, or the file loaded; null when it is missing or damaged.
    static Texture* addImage(const std::string& file);
    /// Loads on another thread and calls back in a later frame, with null on failure.
    static void addImageAsync(const std::string& file, std::function<void(Texture*)> callback);
    /// Loads the files on another thread and hands them to the graphics card, one a frame at most, so that the frame
    /// that first shows them need not.
    static void prepare(std::vector<std::string> files);
    static void removeTexture(const Texture* texture);
    /// All but those that a PreparedTextures holds, and those of the sheets whose frames are loaded. Their memory goes
    /// back over the next frames, a few at a time, and each only once nothing else holds it.
    static void removeAllTextures();
    /// Hands a texture made elsewhere to the graphics card over the next frames, as the cache's own go.
    static void upload(Texture* texture);
    /// Lets go of textures made elsewhere, whose memory then goes back as that of the cache's dropped ones does.
    static void drop(RefVector<Texture> textures);
    /// Gives back at once the memory of every texture that the cache has let go of and nothing else holds: for the
    /// end of the platform, whose graphics context goes with it.
    static void releaseDropped();

    /// The pixels of a picture file of either kind. Any thread.
    static std::optional<Bitmap> decode(std::string_view bytes);
    /// For tests: how often the file has been read and decoded since the start, on any thread or on the calling one.
    static int countLoadsForTests(const std::string& file, bool onThisThread = false);
};

/// The pictures of a scene that is about to come, prepared as `TextureCache::prepare` does, and its sheets, as
/// `SpriteFrameCache::prepare` does. While this lives, the cache keeps them, and the sheets' textures once their
/// lists are known, through `removeAllTextures`, so that the purges of a change of scene do not throw the work away.
class PreparedTextures final {
public:
    explicit PreparedTextures(std::vector<std::string> files, std::vector<std::string> sheets = {});
    ~PreparedTextures();
    PreparedTextures(const PreparedTextures&) = delete;
    /// Whether every file and sheet has been loaded, or found missing or damaged: whether a frame can show them all
    /// without waiting for the disk.
    bool isReady() const;
    PreparedTextures& operator=(const PreparedTextures&) = delete;

private:
    std::vector<std::string> files_;
    std::vector<std::string> sheets_;
};

/// The frames of the loaded sprite sheets, by name. A sheet's list of frames is read once and kept, until
/// `removeAllSpriteFrames`; one that is missing or damaged is not kept.
class SpriteFrameCache final {
public:
    /// Reads the sheets' lists on a loader thread, then prepares their textures as `TextureCache::prepare` does, so
    /// that the frame that adds them need not wait for the disk. One that is asked for before the loader has read it
    /// is read then, and only once.
    static void prepare(const std::vector<std::string>& sheetFiles);
    /// The texture file that a sheet names, found beside it; empty when the sheet is missing or damaged.
    static std::string textureFile(const std::string& sheetFile);
    /// Adds the frames of a sheet, cut from the texture that it names. False when either file is missing or damaged.
    static bool addSpriteFrames(const std::string& sheetFile);
    /// The same, cut from that texture, and with the sheet's list read afresh, for a sheet that has just been
    /// downloaded.
    static bool addSpriteFrames(const std::string& sheetFile, Texture* texture);
    static void removeSpriteFrames(const std::string& sheetFile);
    /// Forgets the kept lists too, as the files may be about to change.
    static void removeAllSpriteFrames();

    /// Null when no sheet has it.
    static const SpriteFrame* getSpriteFrame(const std::string& name);

    /// The cached frame of that name, or else the whole of the file of that name.
    static std::optional<SpriteFrame> findPicture(const std::string& name);
    /// The same, but a miss is logged as a warning.
    static std::optional<SpriteFrame> requirePicture(const std::string& name);

    /// For tests: how often the sheet's list has been read since the start, on any thread or on the calling one.
    static int countListReadsForTests(const std::string& sheetFile, bool onThisThread = false);
};

}  // namespace engine
