#pragma once

#include <functional>
#include <memory>
#include <span>

#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace engine {

/// Draws with OpenGL ES 2. Shapes are gathered in a DrawList, and all go out at `endFrame`.
class Renderer final {
public:
    /// A corner of a shape: where it is in the node, and in the texture (in pixels from the top left).
    struct Corner {
        Vec2 place;
        Vec2 source;
    };

    /// Needs a current GL context. Throws std::runtime_error.
    Renderer();
    ~Renderer();

    /// Clears a surface of that many pixels and fits a scene of `design` points into `viewport` (from the lower left).
    void beginFrame(Size surface, const Rect& viewport, Size design);
    void endFrame();

    /// Stretches `source` (from the texture's top left; a negative size mirrors it) over `place` (in the node).
    void drawQuad(Texture* texture, const Rect& source, const Rect& place, const Matrix& transform, const Tint& tint,
                  Blend blend = Blend::Normal);
    void fillRect(const Rect& place, const Matrix& transform, const Tint& tint, Blend blend = Blend::Normal);
    /// Triangles round the first corner. Without a texture they are filled with the tint.
    void drawFan(Texture* texture, std::span<const Corner> corners, const Matrix& transform, const Tint& tint);

    /// Until the matching pop, draws only inside this rectangle of the scene.
    void pushScissor(const Rect& area);
    void popScissor();
    /// Until the matching pop, draws only where (or, inverted, where not) `drawMask` draws with more alpha than the
    /// threshold. At a threshold of 1 its alpha does not matter.
    void pushStencil(const std::function<void()>& drawMask, float threshold, bool inverted);
    void popStencil();

    /// Keeps what has been drawn so far in this frame as one opaque picture, the backdrop, and then clears the frame
    /// unless it is to show only that.
    void keepBackdrop(bool clearAfter);
    /// Whether the backdrop kept last fills the frame as it is now.
    bool backdropFits() const;
    /// Lays the backdrop over what has been drawn, at that opacity.
    void drawBackdrop(float opacity);

    /// How many pixels of the surface a point of the scene covers in this frame.
    float pixelsPerPoint() const;
    /// What the viewport shows now.
    Bitmap readPixels();
    /// The draw calls of the last frame.
    int drawCalls() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
