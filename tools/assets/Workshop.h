#pragma once

#include "platform/render/TextureFile.h"
#include "tools/assets/Support.h"

namespace packer {

/// What every kind of asset is made with: the content folder, the texture key, and a cache that keeps each product
/// under the hash of its recipe. Safe to use from many threads and processes.
class Workshop final {
public:
    Workshop(fs::path content, fs::path cache, const engine::TextureKey& key);

    const fs::path& content() const { return content_; }

    /// The product of a recipe, which must hold everything that the product depends on.
    std::string remember(const std::string& recipe, const std::function<std::string()>& make) const;
    /// The picture of a composed drawing.
    engine::Bitmap picture(const std::string& svg) const;
    /// The same as the bytes of a PNG or a texture file, as the name's ending says.
    std::string pictureFile(const std::string& name, const std::string& svg) const;
    engine::Bitmap decode(std::string_view textureFile) const;
    std::string encode(const std::string& name, const engine::Bitmap& bitmap) const;

private:
    fs::path content_;
    fs::path cache_;
    engine::TextureKey key_;
};

}  // namespace packer
