#include "platform/render/Texture.h"

#include <GLES2/gl2.h>
#include <SDL_video.h>

#include <algorithm>

#include "platform/render/Coverage.h"

namespace engine {

Texture::Texture(Bitmap bitmap) : width_(bitmap.width), height_(bitmap.height), waiting_(std::move(bitmap)) {}

Texture::Texture(Bitmap bitmap, std::unique_ptr<Coverage> coverage) : Texture(std::move(bitmap)) {
    coverage_ = std::move(coverage);
}

Texture::~Texture() {
    if (name_ != 0 && SDL_GL_GetCurrentContext()) glDeleteTextures(1, &name_);
}

void Texture::paste(const Bitmap& part, int x, int y) {
    changes_ = true;
    if (name_ != 0) {
        bind();
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.width, part.height, GL_RGBA, GL_UNSIGNED_BYTE, part.pixels.data());
        return;
    }
    const std::ptrdiff_t rowBytes = std::ptrdiff_t{part.width} * 4;
    for (std::ptrdiff_t row = 0; row < part.height; ++row) {
        std::copy_n(part.pixels.begin() + row * rowBytes, rowBytes,
                    waiting_.pixels.begin() + ((y + row) * width_ + x) * 4);
    }
}

Coverage* Texture::coverage() {
    if (changes_) return nullptr;
    if (!coverage_ && !waiting_.pixels.empty()) coverage_ = std::make_unique<Coverage>(waiting_);
    return coverage_.get();
}

void Texture::bind() {
    if (name_ == 0) {
        coverage();  // While the pixels are still here.
        create(waiting_.pixels.empty() ? nullptr : waiting_.pixels.data());
        uploadedRows_ = height_;
        waiting_ = {};
        return;
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    if (uploadedRows_ < height_) uploadRows(height_ - uploadedRows_);
}

bool Texture::uploadPart(std::size_t bytes) {
    const auto rowBytes = std::size_t{4} * static_cast<std::size_t>(std::max(width_, 1));
    const int rows = static_cast<int>(std::clamp<std::size_t>(bytes / rowBytes, 1, std::max(height_, 1)));
    if (name_ == 0 && (rows >= height_ || waiting_.pixels.empty())) {
        bind();
        return true;
    }
    if (name_ == 0) {
        coverage();
        create(nullptr);
    } else {
        glBindTexture(GL_TEXTURE_2D, name_);
    }
    uploadRows(std::min(rows, height_ - uploadedRows_));
    return uploadedRows_ == height_;
}

void Texture::create(const void* pixels) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void Texture::uploadRows(int rows) {
    const std::ptrdiff_t from = std::ptrdiff_t{uploadedRows_} * width_ * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, uploadedRows_, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    waiting_.pixels.data() + from);
    uploadedRows_ += rows;
    if (uploadedRows_ == height_) waiting_ = {};
}

SpriteFrame SpriteFrame::whole(Texture* texture, std::string name) {
    return {texture, {{}, texture->getSize()}, std::move(name)};
}

}  // namespace engine
