/*
 * Draws a subtree through a mask made by another node, and fills convex shapes. The stencil is not
 * a child, so the clipping node itself hands it the stage events through the director.
 */
#include "platform/scene/ClippingNode.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Director.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    return createNode<ClippingNode>(stencil);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) Director::enter(*stencil_);
}

void ClippingNode::onExit() {
    // The stencil leaves before the children do, the reverse of the order in `onEnter`.
    if (stencil_) Director::exit(*stencil_);
    Node::onExit();
}

void ClippingNode::drawTree(Renderer& renderer, const DrawState& state) {
    const auto drawMask = [&] {
        // The mask starts from a default tint, so this node's colour and opacity do not reach it.
        if (stencil_) stencil_->visit(renderer, state.transform, {});
    };
    renderer.pushStencil(drawMask, threshold_, inverted_);
    Node::drawTree(renderer, state);
    renderer.popStencil();
}

PolygonNode* PolygonNode::create(std::vector<Vec2> corners) {
    return createNode<PolygonNode>(std::move(corners));
}

void PolygonNode::draw(Renderer& renderer, const DrawState& state) {
    std::vector<Renderer::Corner> fan;
    fan.reserve(corners_.size());
    for (const Vec2 corner : corners_) fan.push_back({corner, {}});
    renderer.drawFan(nullptr, fan, state.transform, state.tint);
}

}  // namespace engine
