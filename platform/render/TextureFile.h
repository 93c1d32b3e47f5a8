#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A picture in memory.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< RGBA, premultiplied, top row first.
};

using TextureKey = std::array<std::uint32_t, 4>;

/// The bytes of a ".pvr.ccz" file (see docs/formats.md).
std::string encodeTextureFile(const Bitmap& bitmap, const TextureKey& key);

/// Nothing when the bytes are damaged or were written with another key.
std::optional<Bitmap> decodeTextureFile(std::string_view bytes, const TextureKey& key);

}  // namespace engine
