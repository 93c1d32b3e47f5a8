#pragma once

#include <vector>

#include "platform/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil is. The stencil is placed in this node's coordinates and can run actions;
/// it has no parent.
class ClippingNode final : public Node {
public:
    static ClippingNode* create(Node* stencil);
    explicit ClippingNode(Node* stencil) : stencil_(stencil) {}

    /// The stencil counts where its alpha is above this; at 1, the default, its whole shape counts.
    void setAlphaThreshold(float threshold) { threshold_ = threshold; }
    /// Shows the children where the stencil is not.
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onExit() override;

protected:
    void drawTree(Renderer& renderer, const DrawState& state) override;

private:
    RefPtr<Node> stencil_;
    float threshold_ = 1;
    bool inverted_ = false;
};

/// A filled convex polygon in the node's colour.
class PolygonNode final : public Node {
public:
    static PolygonNode* create(std::vector<Vec2> corners);
    explicit PolygonNode(std::vector<Vec2> corners) : corners_(std::move(corners)) {}

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    std::vector<Vec2> corners_;
};

}  // namespace engine
