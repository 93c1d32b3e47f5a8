#pragma once

#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace engine {

/// A picture, anchored at its centre. Its name is that of a cached frame, or else of a file.
class Sprite : public Node {
public:
    /// Null, with a warning, when there is no such picture.
    static Sprite* create(const std::string& name);
    /// Shows a part of the picture, counted from its top left.
    static Sprite* create(const std::string& name, const Rect& part);
    /// Null without a warning: for a lookup that has a fallback.
    static Sprite* tryCreate(const std::string& name);
    static Sprite* createWithFrame(const SpriteFrame& frame);
    Sprite();

    /// Shows another picture and takes its size. False, with a warning and no change, when there is none.
    bool setPicture(const std::string& name);
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& getSpriteFrame() const { return frame_; }
    Texture* getTexture() const { return frame_.texture; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setBlend(Blend blend) { blend_ = blend; }

protected:
    /// The picture keeps its own size, at the lower left, whatever the content size is set to.
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    SpriteFrame frame_;
    Blend blend_ = Blend::Normal;
    bool flippedX_ = false;
};

}  // namespace engine
