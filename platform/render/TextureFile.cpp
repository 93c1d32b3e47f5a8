/*
 * Turns a bitmap into a header of eight plain bytes, the magic and two sides, followed by the
 * pixels, deflated and then XORed with a stream made from the key. Decoding undoes these steps in
 * reverse order and yields nothing if a check fails. The functions share no changing state.
 */
#include "platform/render/TextureFile.h"

#include <zlib.h>

namespace engine {
namespace {

constexpr std::string_view kMagic = "VTX1";
constexpr std::size_t kHeaderSize = 8;
constexpr int kMaxSide = 4096;

void appendSide(std::string& bytes, int side) {
    // Low byte first, whatever the machine's byte order: 4096 becomes 00 10.
    bytes += static_cast<char>(side & 0xff);
    bytes += static_cast<char>(side >> 8);
}

int readSide(std::string_view bytes, std::size_t offset) {
    return static_cast<std::uint8_t>(bytes[offset]) | static_cast<std::uint8_t>(bytes[offset + 1]) << 8;
}

/// XORs the bytes with the xorshift128 stream that starts from the key; doing it twice undoes it.
void scramble(std::string& bytes, const TextureKey& key) {
    auto [x, y, z, w] = key;
    char* data = bytes.data();
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (i % 4 == 0) {
            const std::uint32_t t = x ^ (x << 11);
            x = y;
            y = z;
            z = w;
            w ^= (w >> 19) ^ t ^ (t >> 8);
        }
        // Each step of the generator serves four bytes, lowest first: byte 5 takes bits 8 to 15 of
        // the second word.
        data[i] = static_cast<char>(data[i] ^ static_cast<char>(w >> (i % 4 * 8)));
    }
}

}  // namespace

std::string encodeTextureFile(const Bitmap& bitmap, const TextureKey& key) {
    uLongf size = compressBound(bitmap.pixels.size());
    std::string body(size, '\0');
    compress(reinterpret_cast<Bytef*>(body.data()), &size, bitmap.pixels.data(), bitmap.pixels.size());
    // compress has replaced the worst-case size with the real one.
    body.resize(size);
    scramble(body, key);

    std::string bytes(kMagic);
    appendSide(bytes, bitmap.width);
    appendSide(bytes, bitmap.height);
    return bytes + body;
}

std::optional<Bitmap> decodeTextureFile(std::string_view bytes, const TextureKey& key) {
    if (bytes.size() < kHeaderSize || !bytes.starts_with(kMagic)) return std::nullopt;
    Bitmap bitmap{readSide(bytes, 4), readSide(bytes, 6), {}};
    // Checked before the pixels are allocated, which caps them at 4096 * 4096 * 4 bytes, 64 MiB.
    if (bitmap.width < 1 || bitmap.width > kMaxSide || bitmap.height < 1 || bitmap.height > kMaxSide) {
        return std::nullopt;
    }
    std::string body(bytes.substr(kHeaderSize));
    scramble(body, key);

    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4);
    uLongf size = bitmap.pixels.size();
    const int result =
        uncompress(bitmap.pixels.data(), &size, reinterpret_cast<const Bytef*>(body.data()), body.size());
    // A wrong key shows here, as zlib rejects the garbled stream; the size comparison catches a
    // stream with too few pixels.
    if (result != Z_OK || size != bitmap.pixels.size()) return std::nullopt;
    return bitmap;
}

}  // namespace engine
