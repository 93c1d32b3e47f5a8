/*
 * Encodes a small generated picture with a four-part key and checks that it decodes to the same
 * pixels under that key, and to nothing once the key or the bytes differ.
 */
#include "platform/render/TextureFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr TextureKey kKey{0x5a17c0de, 0x9b3e41f7, 0xc2d86a05, 0x7e94b1a3};

Bitmap somePicture() {
    Bitmap bitmap{7, 5, {}};
    // Squares cut to a byte differ between neighbours, as i * i and the next square are 2i + 1
    // apart, an odd number.
    for (int i = 0; i < 7 * 5 * 4; ++i) bitmap.pixels.push_back(static_cast<std::uint8_t>(i * i));
    return bitmap;
}

TEST(TextureFile, OpensOnlyWithTheWholeKey) {
    const std::string bytes = encodeTextureFile(somePicture(), kKey);
    const auto bitmap = decodeTextureFile(bytes, kKey);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 7);
    EXPECT_EQ(bitmap->height, 5);
    EXPECT_EQ(bitmap->pixels, somePicture().pixels);

    for (std::size_t part = 0; part < kKey.size(); ++part) {
        TextureKey wrong = kKey;
        wrong[part] ^= 1;
        EXPECT_FALSE(decodeTextureFile(bytes, wrong)) << "part " << part;
    }
}

TEST(TextureFile, DamageGivesNothing) {
    const std::string bytes = encodeTextureFile(somePicture(), kKey);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cut lengths run from 0, an empty file, to one byte short.
        EXPECT_FALSE(decodeTextureFile(bytes.substr(0, i), kKey)) << "cut at " << i;
        std::string changed = bytes;
        changed[i] = static_cast<char>(~changed[i]);
        EXPECT_FALSE(decodeTextureFile(changed, kKey)) << "changed at " << i;
    }
}

}  // namespace
}  // namespace engine
