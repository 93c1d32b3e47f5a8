#pragma once

#include "platform/scene/Node.h"

namespace engine {

/// A node of the design's size that is placed by its corner and scales about its centre.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

/// The root of what the director shows. It takes the visible size, which may be wider than the design.
class Scene final : public Layer {
public:
    static Scene* create();
    Scene();
};

/// A layer filled with its colour, at its opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create(Rgba color);
    static LayerColor* create(Rgba color, Size size);
    explicit LayerColor(Rgba color);

    void setBlend(Blend blend) { blend_ = blend; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Blend blend_ = Blend::Normal;
};

}  // namespace engine
