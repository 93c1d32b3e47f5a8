#pragma once

#include "platform/render/TextureFile.h"

namespace packer {

/// Pictures packed into one texture, each with its edge pixels repeated around it so that filtering never bleeds.
class Atlas final {
public:
    struct Place {
        int x, y, width, height;
    };

    /// The name is for the message when they do not fit.
    Atlas(std::vector<engine::Bitmap> pictures, const std::string& name);

    /// Where each picture lies, from the top left, in the order given.
    const std::vector<Place>& places() const { return places_; }
    engine::Bitmap draw() const;
    std::string frameList(const std::string& textureName, const std::vector<std::string>& frameNames) const;

private:
    void arrange(int width);

    std::vector<engine::Bitmap> pictures_;
    std::vector<Place> places_;
    int width_ = 1;
    int height_ = 1;
};

}  // namespace packer
