/*
 * Draws one sprite frame, anchored at its centre. The factories look a picture up by name, give
 * null when there is none, and meet in createWithFrame; setSpriteFrame then keeps frame and
 * content size in step, which draw relies on.
 */
#include "platform/scene/Sprite.h"

#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& name) {
    const auto frame = SpriteFrameCache::requirePicture(name);
    return frame ? createWithFrame(*frame) : nullptr;
}

Sprite* Sprite::create(const std::string& name, const Rect& part) {
    const auto frame = SpriteFrameCache::requirePicture(name);
    return frame ? createWithFrame(frame->part(part)) : nullptr;
}

Sprite* Sprite::tryCreate(const std::string& name) {
    const auto frame = SpriteFrameCache::findPicture(name);
    return frame ? createWithFrame(*frame) : nullptr;
}

Sprite* Sprite::createWithFrame(const SpriteFrame& frame) {
    Sprite* sprite = createNode<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5, 0.5});
}

bool Sprite::setPicture(const std::string& name) {
    const auto frame = SpriteFrameCache::requirePicture(name);
    // An unknown name leaves the old picture and size in place.
    if (frame) setSpriteFrame(*frame);
    return frame.has_value();
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    setContentSize(frame.rect.size);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame_.texture) return;
    Rect source = frame_.rect;
    // A negative width reads the source from right to left: x 10 and width 30 become x 40 and
    // width -30. The quad keeps the positive size, so the node does not move.
    if (flippedX_) source = {source.maxX(), source.origin.y, -source.size.width, source.size.height};
    renderer.drawQuad(frame_.texture, source, {{}, frame_.rect.size}, state.transform, state.tint, blend_);
}

}  // namespace engine
