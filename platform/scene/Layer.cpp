/*
 * Sizes layers from the director when they are made and fills coloured ones. A later change of the
 * visible size reaches the director's own roots through `Director::refit`, not the layers inside
 * them.
 */
#include "platform/scene/Layer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return createNode<Layer>();
}

Layer::Layer() {
    Node::setContentSize(Director::getInstance()->getDesignSize());
    setAnchorPoint({0.5, 0.5});
    setPlacedByCorner(true);
}

Scene::Scene() {
    // Replaces the design's size, which the `Layer` constructor has just set.
    Node::setContentSize(Director::getInstance()->getVisibleSize());
}

Scene* Scene::create() {
    return createNode<Scene>();
}

LayerColor* LayerColor::create(Rgba color) {
    return createNode<LayerColor>(color);
}

LayerColor* LayerColor::create(Rgba color, Size size) {
    LayerColor* layer = create(color);
    layer->setContentSize(size);
    return layer;
}

LayerColor::LayerColor(Rgba color) {
    Node::setColor({color.r, color.g, color.b});
    // The alpha becomes the node's opacity, so a later `setOpacity` replaces it.
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    renderer.fillRect({{}, getContentSize()}, state.transform, state.tint, blend_);
}

}  // namespace engine
