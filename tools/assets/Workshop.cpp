/*
 * Keeps finished products in files named by a hash, and turns drawings into pictures through that
 * cache. picture asks pictureFile for a texture file and decodes it; pictureFile rasterises and
 * encodes only when remember finds no file.
 */
#include "tools/assets/Workshop.h"

#include "tools/assets/Canvas.h"

#include <fmt/format.h>
#include <openssl/sha.h>

namespace packer {
namespace {

/// Raise this when the packer makes something else from the same recipe.
constexpr int kPackerVersion = 1;

std::string hashOf(const std::string& text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace

Workshop::Workshop(fs::path content, fs::path cache, const engine::TextureKey& key)
    : content_(std::move(content)), cache_(std::move(cache)), key_(key) {}

std::string Workshop::remember(const std::string& recipe, const std::function<std::string()>& make) const {
    // The version and the texture key are hashed too, so changing either leads to new files; the
    // old ones stay.
    const fs::path file = cache_ / hashOf(fmt::format("{} {} {}", kPackerVersion, fmt::join(key_, " "), recipe));
    if (fs::exists(file)) return readFile(file);
    std::string product = make();
    // Two callers may both make the product; writeFile's rename leaves a whole file either way. If
    // make throws, nothing is kept.
    writeFile(file, product);
    return product;
}

engine::Bitmap Workshop::picture(const std::string& svg) const {
    return decode(pictureFile(".pvr.ccz", svg));
}

engine::Bitmap Workshop::decode(std::string_view textureFile) const {
    auto bitmap = engine::decodeTextureFile(textureFile, key_);
    if (!bitmap) throw Error("the cache is damaged: remove " + cache_.string());
    return std::move(*bitmap);
}

std::string Workshop::pictureFile(const std::string& name, const std::string& svg) const {
    // The ending is part of the recipe because a PNG and a texture file of one drawing differ; the
    // rest of the name is not, so equal drawings share a product.
    return remember(name.substr(name.rfind('.') + 1) + svg, [&] { return encode(name, Canvas::rasterise(svg)); });
}

std::string Workshop::encode(const std::string& name, const engine::Bitmap& bitmap) const {
    if (name.ends_with(".png")) return Canvas(bitmap).toPng();
    if (name.ends_with(".pvr.ccz")) return engine::encodeTextureFile(bitmap, key_);
    throw Error("a picture's name ends in .png or .pvr.ccz");
}

}  // namespace packer
