#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationClip;

/// The registered ".ssbp" files. Each is known by its name without folder and ending: "006/ef_ui_01.ssbp" holds the
/// data "ef_ui_01", and is found under "006/ef_ui_01" too. Dropping data never harms a player that shows it.
class AnimationLibrary final {
public:
    /// Sets how many pictures one player may draw in a frame.
    static void createEffectBuffer(std::size_t entries);
    static std::size_t getEffectBufferSize();

    /// Decodes the files on a loader thread, so that the frame that adds them need not. `add` then takes each: a file
    /// that the loader has not begun is decoded there, and one that it is decoding is waited for, never decoded twice.
    static void prepare(const std::vector<std::string>& files);
    /// Whether none of the files is still to be decoded by the loader.
    static bool isPrepared(const std::vector<std::string>& files);
    /// Registers a file, unless its data is held already. False, with a warning, when it is missing or damaged.
    static bool add(const std::string& file);
    /// Also forgets what was prepared.
    static void removeAll();

    static bool hasData(const std::string& data);
    static bool hasAnimation(const std::string& data, const std::string& animation);
    /// Null when there is no such data, or no such animation in it.
    static std::shared_ptr<const AnimationClip> find(const std::string& data, const std::string& animation);
};

}  // namespace engine
