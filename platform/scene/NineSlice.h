#pragma once

#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace engine {

/// A picture that stretches to its content size while its corners keep theirs. Anchored at its centre.
class NineSlice final : public Node {
public:
    /// `source` is the part of the picture to use (all of it when empty), and `insets` the middle of that part, which
    /// stretches (its middle third when empty). Both count from the top left. Null when there is no such picture.
    static NineSlice* create(const std::string& name, const Rect& source = {}, const Rect& insets = {});
    NineSlice(SpriteFrame frame, const Rect& insets);

    const SpriteFrame& getSpriteFrame() const { return frame_; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    SpriteFrame frame_;
    Rect insets_;
};

}  // namespace engine
