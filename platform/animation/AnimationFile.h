#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The content of a ".ssbp" file (see docs/formats.md): named animations of pictures cut from one texture.
struct AnimationFile {
    static constexpr int kFramesPerSecond = 30;

    /// How a part looks at one frame.
    struct Pose {
        /// a, b, c, d, x, y: a point (u, v) from the picture's centre is drawn at (a u + c v + x, b u + d v + y).
        std::array<float, 6> transform{};
        std::array<std::uint8_t, 4> color{};
    };

    /// One picture, shown for a run of frames.
    struct Part {
        /// x, y, width and height in the texture, from its top left.
        std::array<std::uint16_t, 4> source{};
        std::uint8_t additive = 0;
        std::uint16_t firstFrame = 0;
        std::vector<Pose> poses;
    };

    /// Text that the player hands to the game when it reaches the frame.
    struct UserData {
        std::uint16_t frame = 0;
        std::string text;
    };

    struct Animation {
        std::string name;
        std::uint16_t frameCount = 1;
        /// In frame order.
        std::vector<UserData> userData;
        /// Back to front.
        std::vector<Part> parts;
    };

    std::vector<Animation> animations;
    /// The bytes of a texture file.
    std::string texture;

    std::string encode() const;
    /// Nothing when the bytes are damaged.
    static std::optional<AnimationFile> decode(std::string_view bytes);
};

}  // namespace engine
