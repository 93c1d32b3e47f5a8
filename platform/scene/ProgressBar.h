#pragma once

#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace engine {

/// Shows a share of a picture, in the node's own colour. Anchored at its centre; starts at 0 percent.
class ProgressBar final : public Node {
public:
    enum class Type {
        Bar,     ///< from left to right
        Radial,  ///< clockwise from 12 o'clock
    };

    /// Null when there is no such picture.
    static ProgressBar* create(const std::string& name, Type type);
    ProgressBar(SpriteFrame frame, Type type);

    float getPercentage() const { return percentage_; }
    /// Held within 0 to 100; NaN is 0.
    void setPercentage(float percentage);
    /// Makes a radial bar run anticlockwise.
    void setReversed(bool reversed) { reversed_ = reversed; }
    const SpriteFrame& getSpriteFrame() const { return frame_; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void drawRadial(Renderer& renderer, const DrawState& state) const;

    SpriteFrame frame_;
    Type type_;
    float percentage_ = 0;
    bool reversed_ = false;
};

}  // namespace engine
