#include "platform/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "platform/render/Coverage.h"
#include "platform/render/DrawList.h"

namespace engine {

namespace {
// Vertices arrive projected: x and y in pixels, and their divisor w. There is no depth test, so z is not needed.
constexpr const char* kVertexShader = R"(
attribute vec3 position; attribute vec2 source; attribute vec4 tint; uniform vec2 surface;
varying vec2 vSource; varying vec4 vTint;
void main() {
    gl_Position = vec4(position.xy * 2.0 / surface - position.z, 0.0, position.z);
    vSource = source;
    vTint = tint;
})";

constexpr const char* kFragmentHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 vSource; varying vec4 vTint; uniform sampler2D picture; uniform float threshold;)";

constexpr const char* kPicture = "void main() { gl_FragColor = texture2D(picture, vSource) * vTint; }";
constexpr const char* kPlain = "void main() { gl_FragColor = vTint; }";
constexpr const char* kMask = R"(
void main() { if (texture2D(picture, vSource).a * vTint.a <= threshold) discard; gl_FragColor = vec4(0.0); })";

constexpr float kBarGrey = 10.0f / 255;
/// In square points, or square pixels for a quad that may be drawn without its texture. A smaller quad is drawn whole,
/// clear parts and all.
constexpr float kLeastQuadToCut = 64 * 64;

using Paint = DrawList::Paint;
using Vertex = DrawList::Vertex;

GLuint buildProgram(const char* fragmentBody) {
    const GLuint program = glCreateProgram();
    const auto attach = [program](GLenum kind, std::initializer_list<const char*> sources) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    };
    attach(GL_VERTEX_SHADER, {kVertexShader});
    attach(GL_FRAGMENT_SHADER, {kFragmentHead, fragmentBody});
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "source");
    glBindAttribLocation(program, 2, "tint");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("the graphics driver cannot build the game's shaders");
    return program;
}

/// Textures are premultiplied, so a tint without alpha adds its light: additive sprites need no call of their own.
Paint premultiply(const Tint& tint, Blend blend) {
    const auto level = [&](float share) {
        return static_cast<std::uint8_t>(std::clamp(share * tint.a, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return {level(tint.r), level(tint.g), level(tint.b), level(blend == Blend::Additive ? 0 : 1)};
}

/// A part of a texture, stretched over a place in a node.
struct Quad {
    Texture* texture;
    Rect source;
    Rect place;
    Paint paint;
    bool mayBeCut;

    Vec2 placeOf(Vec2 texel) const {
        return {place.origin.x + (texel.x - source.origin.x) / source.size.width * place.size.width,
                place.origin.y + (source.maxY() - texel.y) / source.size.height * place.size.height};
    }

    /// Null when the quad is to be drawn whole.
    const Coverage::Parts* parts() const {
        if (!texture || !mayBeCut || Box::of(place).area() < kLeastQuadToCut) return nullptr;
        Coverage* coverage = texture->coverage();
        return coverage ? &coverage->partsOf(Box::of(source)) : nullptr;
    }
};

bool isUpright(const Matrix& transform) {
    const auto& m = transform.m;
    return m[1] == 0 && m[4] == 0 && m[2] == 0 && m[6] == 0 && m[14] == 0;
}

Box boundsOf(std::span<const Vertex> fan) {
    constexpr float kFar = std::numeric_limits<float>::max();
    Box bounds{kFar, kFar, -kFar, -kFar};
    for (const Vertex& vertex : fan) {
        if (vertex.w <= 0) return {-kFar, -kFar, kFar, kFar};
        const Vec2 pixel{vertex.x / vertex.w, vertex.y / vertex.w};
        bounds = bounds | Box::between(pixel, pixel);
    }
    return bounds;
}

/// Calls a GL function that takes a box of whole pixels.
template <class Function>
void withBox(const Box& box, Function function) {
    const auto count = [](float pixels) { return static_cast<int>(std::max(pixels, 0.0f)); };
    function(count(box.x0), count(box.y0), count(box.x1 - box.x0), count(box.y1 - box.y0));
}

/// Leaves the scissor on the box.
void clear(const Box& box, float grey) {
    withBox(box, glScissor);
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
/// Where the edge from `a` to `b` crosses the row of the texture at `v`. Worked out from the end nearer the top, so
/// that the two strips that meet there find the same point.
Vertex crossing(const Vertex& a, const Vertex& b, float v) {
    const Vertex& top = a.v < b.v ? a : b;
    const Vertex& bottom = a.v < b.v ? b : a;
    const float share = (v - top.v) / (bottom.v - top.v);
    const auto along = [share](float from, float to) { return from + (to - from) * share; };
    Vertex point{
        along(top.x, bottom.x), along(top.y, bottom.y), along(top.w, bottom.w), along(top.u, bottom.u), v, top.paint};
    for (std::size_t channel = 0; channel < point.paint.size(); ++channel) {
        point.paint[channel] = static_cast<std::uint8_t>(std::lround(along(top.paint[channel], bottom.paint[channel])));
    }
    return point;
}

/// The part of a polygon on one side of a row of the texture: below it, or above it.
void keepSide(const std::vector<Vertex>& polygon, float v, bool below, std::vector<Vertex>& kept) {
    kept.clear();
    const auto inside = [&](const Vertex& vertex) { return below ? vertex.v >= v : vertex.v <= v; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& before = polygon[(i + polygon.size() - 1) % polygon.size()];
        const Vertex& vertex = polygon[i];
        if (inside(vertex) != inside(before)) kept.push_back(crossing(before, vertex, v));
        if (inside(vertex)) kept.push_back(vertex);
    }
}

/// Adds the part of a triangle that a strip draws, as triangles, with their texture coordinates in the strip's own
/// texture. The coordinates are linear in the vertices' attributes, so the triangle is cut where they cross the edges.
void cutToStrip(std::span<const Vertex> triangle, const Texture::Strip& strip, float height,
                std::vector<Vertex>& polygon, std::vector<Vertex>& cut) {
    // Beyond the picture's own edges, what the first and last strips draw is not cut.
    constexpr float kFar = std::numeric_limits<float>::max();
    const float top = strip.first == 0 ? -kFar : static_cast<float>(strip.first) / height;
    const float bottom = static_cast<float>(strip.end) >= height ? kFar : static_cast<float>(strip.end) / height;
    const auto [highest, lowest] = std::ranges::minmax(triangle, {}, &Vertex::v);
    const float least = highest.v;
    const float most = lowest.v;
    if (most <= top || least >= bottom) return;
    const float scale = height / static_cast<float>(strip.heldEnd - strip.heldFirst);
    const float shift = static_cast<float>(strip.heldFirst) / static_cast<float>(strip.heldEnd - strip.heldFirst);
    const auto add = [&](Vertex vertex) {
        vertex.v = vertex.v * scale - shift;
        cut.push_back(vertex);
    };
    if (least >= top && most <= bottom) {
        std::ranges::for_each(triangle, add);
        return;
    }
    std::vector<Vertex> half;
    polygon.assign(triangle.begin(), triangle.end());
    keepSide(polygon, top, true, half);
    keepSide(half, bottom, false, polygon);
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        for (const Vertex& corner : {polygon[0], polygon[i - 1], polygon[i]}) add(corner);
    }
}
}  // namespace

struct Renderer::State {
    GLuint picture = buildProgram(kPicture);
    GLuint plain = buildProgram(kPlain);
    GLuint mask = buildProgram(kMask);
    RefPtr<Texture> white = makeRef<Texture>(Bitmap{1, 1, {255, 255, 255, 255}});
    RefPtr<Texture> backdrop;

    Size design;
    Rect viewport;
    /// From points to pixels.
    Vec2 scale;
    /// How far the eye is from the middle of the screen, in points.
    float distance = 1;
    std::vector<Box> scissors;
    int stencilDepth = 0;
    /// In a mask, even clear pixels may count.
    bool keepsClearParts = false;

    DrawList list;
    int drawCalls = 0;
    /// While the list is being drawn: whether its shapes go into the stencil.
    bool masking = false;

    void drawTriangles(Texture* texture, std::span<const Vertex> vertices) {
        glUseProgram(masking ? mask : texture ? picture : plain);
        if (!texture || texture->strips().size() == 1) {
            (texture ? texture : white.get())->bind();
            return drawArrays(vertices);
        }
        batches.clear();
        const std::vector<Texture::Strip>& strips = texture->strips();
        for (std::size_t first = 0; first + 2 < vertices.size(); first += 3) {
            for (std::size_t strip = 0; strip < strips.size(); ++strip) {
                piece.clear();
                cutToStrip(vertices.subspan(first, 3), strips[strip], texture->getSize().height, polygon, piece);
                if (!piece.empty()) addToBatch(strip, piece);
            }
        }
        for (const StripBatch& batch : batches) {
            texture->bind(batch.strip);
            drawArrays(batch.vertices);
        }
    }

    /// Puts the triangles of a strip with the last ones of that strip, unless they would then be drawn before something
    /// that came between and lies under them.
    void addToBatch(std::size_t strip, std::span<const Vertex> triangles) {
        const Box bounds = boundsOf(triangles);
        for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
            if (batch->strip == strip) {
                batch->vertices.insert(batch->vertices.end(), triangles.begin(), triangles.end());
                batch->bounds = batch->bounds | bounds;
                return;
            }
            if (!(batch->bounds & bounds).isEmpty()) break;
        }
        batches.push_back({strip, bounds, {triangles.begin(), triangles.end()}});
    }

    static void drawArrays(std::span<const Vertex> vertices) {
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].x);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].u);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices[0].paint);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    }

    Vec2 toPixels(Vec2 point) const { return viewport.origin + Vec2{point.x * scale.x, point.y * scale.y}; }

    /// All that lies flat keeps w at exactly 1, which spares a software renderer its perspective path.
    Vertex project(Vec2 place, const Matrix& transform) const {
        const auto& m = transform.m;
        const float further = -(m[2] * place.x + m[6] * place.y + m[14]) / distance;
        const Vec2 pixel = toPixels(transform.apply(place)) + viewport.center() * further;
        return {pixel.x, pixel.y, 1 + further};
    }

    void addFan(Texture* texture, std::span<const Corner> corners, const Matrix& transform, Paint paint) {
        const Size size = texture ? texture->getSize() : Size{1, 1};
        fan.clear();
        for (const Corner& corner : corners) {
            Vertex& vertex = fan.emplace_back(project(corner.place, transform));
            vertex.u = corner.source.x / size.width;
            vertex.v = corner.source.y / size.height;
            vertex.paint = paint;
        }
        if (fan.size() > 2) list.addFan(texture, fan, boundsOf(fan) & scissors.back());
    }

    /// A quad that is turned or tilted is drawn in one piece, since a cut through it could open a seam.
    void addTurned(const Quad& quad, const Matrix& transform, Box shown) {
        if (const Coverage::Parts* parts = quad.parts()) {
            if (parts->inked.empty()) return;
            shown = shown & std::accumulate(parts->inked.begin(), parts->inked.end(), parts->inked[0], std::bit_or());
        }
        const auto at = [&](float x, float y) { return Corner{quad.placeOf({x, y}), {x, y}}; };
        addFan(
            quad.texture,
            std::array{at(shown.x0, shown.y0), at(shown.x1, shown.y0), at(shown.x1, shown.y1), at(shown.x0, shown.y1)},
            transform, quad.paint);
    }

    void addUpright(const Quad& quad, const Matrix& transform, const Box& shown) {
        const auto pixelOf = [&](float x, float y) { return toPixels(transform.apply(quad.placeOf({x, y}))); };
        const auto pixelsOf = [&](const Box& part) {
            const Box both = part & shown;
            if (both.isEmpty()) return Box{};
            return Box::between(pixelOf(both.x0, both.y0), pixelOf(both.x1, both.y1)) & scissors.back();
        };
        if (pixelsOf(shown).isEmpty()) return;

        const Size size = quad.texture ? quad.texture->getSize() : Size{1, 1};
        const Vec2 from = pixelOf(shown.x0, shown.y0);
        const Vec2 to = pixelOf(shown.x1, shown.y1);
        const Vec2 slope{(shown.x1 - shown.x0) / size.width / (to.x - from.x),
                         (shown.y1 - shown.y0) / size.height / (to.y - from.y)};
        const DrawList::Mapping mapping{
            {shown.x0 / size.width - slope.x * from.x, shown.y0 / size.height - slope.y * from.y}, slope};

        if (showsOnlyWhite(quad, mapping, pixelsOf(shown))) {
            // Reading a texture is much of what a software renderer pays for each pixel: a full-screen dimmer or flash
            // drawn from a white picture would cost as much as two without one.
            if (quad.paint[3] == 255 && stencilDepth == 0) list.cover(pixelsOf(shown));
            return list.addBox(nullptr, pixelsOf(shown), mapping, quad.paint);
        }
        const Coverage::Parts* parts = quad.parts();
        if (quad.paint[3] == 255 && stencilDepth == 0) {
            if (!quad.texture) list.cover(pixelsOf(shown));
            for (const Box& part : parts ? std::span(parts->solid) : std::span<const Box>()) list.cover(pixelsOf(part));
        }
        for (const Box& part : parts ? std::span(parts->inked) : std::span(&shown, 1)) {
            list.addBox(quad.texture, pixelsOf(part), mapping, quad.paint);
        }
    }

    /// Whether the texels that the pixels read are all opaque white. Asked of a quad that is large on the screen,
    /// however small its picture is.
    static bool showsOnlyWhite(const Quad& quad, const DrawList::Mapping& mapping, const Box& pixels) {
        if (!quad.texture || !quad.mayBeCut || pixels.area() < kLeastQuadToCut) return false;
        const Coverage* coverage = quad.texture->coverage();
        if (!coverage) return false;
        const Size size = quad.texture->getSize();
        const auto texelOf = [&](float x, float y) {
            return Vec2{(mapping.origin.x + mapping.slope.x * x) * size.width,
                        (mapping.origin.y + mapping.slope.y * y) * size.height};
        };
        // Each cell of the coverage vouches for the texels beside it too, which smoothing reads.
        return coverage->isWhite(Box::between(texelOf(pixels.x0, pixels.y0), texelOf(pixels.x1, pixels.y1)));
    }

    void applyScissor() {
        list.addCommand([box = scissors.back()] { withBox(box, glScissor); });
    }

    /// Each depth of clipping has one bit of the stencil, set where it lets through.
    void applyStencil() {
        list.addCommand([this, allLevels = (1 << stencilDepth) - 1] {
            masking = false;
            if (allLevels == 0) return glDisable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, allLevels, allLevels);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        });
    }

    std::vector<Vertex> fan;
    /// The triangles of a draw call with a texture in strips, by strip, in an order that draws what overlaps as given.
    struct StripBatch {
        std::size_t strip;
        Box bounds;
        std::vector<Vertex> vertices;
    };
    std::vector<StripBatch> batches;
    std::vector<Vertex> piece;
    std::vector<Vertex> polygon;
};

Renderer::Renderer() : state_(std::make_unique<State>()) {
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Renderer::~Renderer() {
    for (const GLuint program : {state_->picture, state_->plain, state_->mask}) glDeleteProgram(program);
}

void Renderer::beginFrame(Size surface, const Rect& viewport, Size design) {
    const Matrix camera = Matrix::camera(design);
    state_->design = design;
    state_->viewport = viewport;
    state_->scale = {viewport.size.width / design.width, viewport.size.height / design.height};
    state_->distance = -camera.m[15] / camera.m[11];
    state_->scissors = {Box::of(viewport)};
    state_->list.addCommand([surface, viewport, programs = std::array{state_->picture, state_->plain, state_->mask}] {
        for (const GLuint program : programs) {
            glUseProgram(program);
            glUniform2f(glGetUniformLocation(program, "surface"), surface.width, surface.height);
        }
        withBox(Box::of({{}, surface}), glViewport);
        if (viewport.size != surface) clear(Box::of({{}, surface}), kBarGrey);
        clear(Box::of(viewport), 0);
    });
}

float Renderer::pixelsPerPoint() const {
    return state_->scale.y;
}

void Renderer::endFrame() {
    state_->drawCalls = state_->list.submit(std::bind_front(&State::drawTriangles, state_.get()));
}

void Renderer::drawQuad(Texture* texture, const Rect& source, const Rect& place, const Matrix& transform,
                        const Tint& tint, Blend blend) {
    if (tint.a <= 0 || place.size.width == 0 || place.size.height == 0) return;
    const Box shown = Box::of(source);
    if (shown.isEmpty()) return;
    const Quad quad{texture, source, place, premultiply(tint, blend), !state_->keepsClearParts};
    if (isUpright(transform)) return state_->addUpright(quad, transform, shown);
    state_->addTurned(quad, transform, shown);
}

void Renderer::fillRect(const Rect& place, const Matrix& transform, const Tint& tint, Blend blend) {
    drawQuad(nullptr, {0, 0, 1, 1}, place, transform, tint, blend);
}

void Renderer::drawFan(Texture* texture, std::span<const Corner> corners, const Matrix& transform, const Tint& tint) {
    state_->addFan(texture, corners, transform, premultiply(tint, Blend::Normal));
}

void Renderer::pushScissor(const Rect& area) {
    const auto wholePixel = [this](Vec2 point) {
        const Vec2 pixel = state_->toPixels(point);
        return Vec2{std::round(pixel.x), std::round(pixel.y)};
    };
    const Box pixels = Box::between(wholePixel(area.origin), wholePixel({area.maxX(), area.maxY()}));
    state_->scissors.push_back(pixels & state_->scissors.back());
    state_->applyScissor();
}

void Renderer::popScissor() {
    state_->scissors.pop_back();
    state_->applyScissor();
}

void Renderer::pushStencil(const std::function<void()>& drawMask, float threshold, bool inverted) {
    state_->list.addCommand([state = state_.get(), bit = 1 << state_->stencilDepth++, threshold, inverted] {
        state->masking = true;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        glClearStencil(inverted ? bit : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The test always fails, so the mask writes its bit and no colour.
        glStencilFunc(GL_NEVER, bit, bit);
        glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
        glUseProgram(state->mask);
        glUniform1f(glGetUniformLocation(state->mask, "threshold"), threshold < 1 ? threshold : -1);
    });
    state_->keepsClearParts = true;
    drawMask();
    state_->keepsClearParts = false;
    state_->applyStencil();
}

void Renderer::popStencil() {
    --state_->stencilDepth;
    state_->applyStencil();
}

void Renderer::keepBackdrop(bool clearAfter) {
    const Size size = state_->viewport.size;
    if (!state_->backdrop || state_->backdrop->getSize() != size) {
        state_->backdrop = makeRef<Texture>(Bitmap{static_cast<int>(size.width), static_cast<int>(size.height), {}});
    }
    state_->list.protect();
    state_->list.addCommand([backdrop = state_->backdrop, viewport = Box::of(state_->viewport), clearAfter] {
        backdrop->bind();
        withBox(viewport, [](int x, int y, int width, int height) {
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        });
        if (clearAfter) glClear(GL_COLOR_BUFFER_BIT);
        // The software driver keeps the storage of the textures let go before a copy in the midst of a frame until it
        // finishes a frame of its own accord, many frames later; resident memory wanders by megabytes. This happens
        // once a fade.
        glFinish();
    });
}

bool Renderer::backdropFits() const {
    return state_->backdrop && state_->backdrop->getSize() == state_->viewport.size;
}

void Renderer::drawBackdrop(float opacity) {
    const Size size = state_->backdrop->getSize();
    drawQuad(state_->backdrop, {0, size.height, size.width, -size.height}, {{}, state_->design}, {}, {.a = opacity});
}

Bitmap Renderer::readPixels() {
    Bitmap bitmap;
    withBox(Box::of(state_->viewport), [&](int x, int y, int width, int height) {
        bitmap = {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    });
    const auto row = [&](std::ptrdiff_t index) { return bitmap.pixels.begin() + index * bitmap.width * 4; };
    for (int top = 0, bottom = bitmap.height - 1; top < bottom; ++top, --bottom) {
        const std::vector<std::uint8_t> upper(row(top), row(top + 1));
        std::copy(row(bottom), row(bottom + 1), row(top));
        std::copy(upper.begin(), upper.end(), row(bottom));
    }
    return bitmap;
}

int Renderer::drawCalls() const {
    return state_->drawCalls;
}

}  // namespace engine
