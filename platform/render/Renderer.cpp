#include "platform/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// Vertices arrive projected: x, y and the divisor w. There is no depth test, so z is not needed.
constexpr const char* kVertexShader = R"(
attribute vec3 position; attribute vec2 source; attribute vec4 tint;
varying vec2 vSource; varying vec4 vTint;
void main() { gl_Position = vec4(position.xy, 0.0, position.z); vSource = source; vTint = tint; })";

constexpr const char* kFragmentHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 vSource; varying vec4 vTint; uniform sampler2D picture; uniform float threshold;)";

constexpr const char* kPaint = "void main() { gl_FragColor = texture2D(picture, vSource) * vTint; }";
constexpr const char* kMask = R"(
void main() { if (texture2D(picture, vSource).a * vTint.a <= threshold) discard; gl_FragColor = vec4(0.0); })";

constexpr float kBarGrey = 10.0f / 255;

struct Vertex {
    float x, y, w;
    float u, v;
    std::array<std::uint8_t, 4> tint;
};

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
std::array<std::uint8_t, 4> premultiply(const Tint& tint, Blend blend) {
    const auto level = [&](float share) {
        return static_cast<std::uint8_t>(std::clamp(share * tint.a, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return {level(tint.r), level(tint.g), level(tint.b), level(blend == Blend::Additive ? 0 : 1)};
}

Rect intersection(const Rect& a, const Rect& b) {
    const Vec2 corner{std::max(a.origin.x, b.origin.x), std::max(a.origin.y, b.origin.y)};
    return {corner,
            {std::max(std::min(a.maxX(), b.maxX()) - corner.x, 0.0f),
             std::max(std::min(a.maxY(), b.maxY()) - corner.y, 0.0f)}};
}

/// Calls a GL function that takes a box of whole pixels.
template <class Function>
void withBox(const Rect& box, Function function) {
    const auto pixel = [](float value) { return static_cast<int>(std::lround(value)); };
    const int x = pixel(box.origin.x);
    const int y = pixel(box.origin.y);
    function(x, y, pixel(box.maxX()) - x, pixel(box.maxY()) - y);
}
}  // namespace

struct Renderer::State {
    GLuint paint = buildProgram(kPaint);
    GLuint mask = buildProgram(kMask);
    RefPtr<Texture> white = makeRef<Texture>(Bitmap{1, 1, {255, 255, 255, 255}});
    RefPtr<Texture> backdrop;

    Size design;
    Rect viewport;
    Matrix camera;
    std::vector<Rect> scissors;
    int stencilDepth = 0;

    RefPtr<Texture> texture;
    std::vector<Vertex> triangles;
    int drawCalls = 0;

    void flush() {
        if (triangles.empty()) return;
        texture->bind();
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &triangles[0].x);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &triangles[0].u);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &triangles[0].tint);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
        triangles.clear();
        ++drawCalls;
    }

    Vertex project(Vec2 place, const Matrix& transform) const {
        const auto& m = transform.m;
        const auto& c = camera.m;
        const float x = m[0] * place.x + m[4] * place.y + m[12];
        const float y = m[1] * place.x + m[5] * place.y + m[13];
        const float z = m[2] * place.x + m[6] * place.y + m[14];
        // The camera looks straight on. Dividing by its distance leaves w at exactly 1 for all that lies flat, which
        // spares a software renderer its perspective path.
        return {(c[0] * x + c[12]) / c[15], (c[5] * y + c[13]) / c[15], 1 + c[11] * z / c[15]};
    }

    void addFan(Texture* picture, std::span<const Corner> corners, const Matrix& transform,
                std::array<std::uint8_t, 4> tint) {
        if (!picture) picture = white;
        const Size size = picture->getSize();
        fan.clear();
        for (const Corner& corner : corners) {
            Vertex& vertex = fan.emplace_back(project(corner.place, transform));
            vertex.u = corner.source.x / size.width;
            vertex.v = corner.source.y / size.height;
            vertex.tint = tint;
        }
        if (isOffScreen()) return;
        if (picture != texture) {
            flush();
            texture = picture;
        }
        for (std::size_t i = 2; i < fan.size(); ++i) triangles.insert(triangles.end(), {fan[0], fan[i - 1], fan[i]});
    }

    void applyScissor() const { withBox(scissors.back(), glScissor); }

    /// Each depth of clipping has one bit of the stencil, set where it lets through.
    void applyStencil() const {
        if (stencilDepth == 0) return glDisable(GL_STENCIL_TEST);
        const int allLevels = (1 << stencilDepth) - 1;
        glStencilFunc(GL_EQUAL, allLevels, allLevels);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

private:
    bool isOffScreen() const {
        const auto all = [this](auto beyond) { return std::ranges::all_of(fan, beyond); };
        return all([](const Vertex& v) { return v.y > v.w; }) || all([](const Vertex& v) { return v.y < -v.w; }) ||
               all([](const Vertex& v) { return v.x > v.w; }) || all([](const Vertex& v) { return v.x < -v.w; });
    }

    std::vector<Vertex> fan;
};

Renderer::Renderer() : state_(std::make_unique<State>()) {
    glUseProgram(state_->paint);
    for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Renderer::~Renderer() {
    glDeleteProgram(state_->paint);
    glDeleteProgram(state_->mask);
}

void Renderer::beginFrame(Size surface, const Rect& viewport, Size design) {
    state_->design = design;
    state_->viewport = viewport;
    state_->camera = Matrix::camera(design);
    state_->scissors = {viewport};
    state_->drawCalls = 0;
    if (viewport.size != surface) {
        withBox({{}, surface}, glScissor);
        glClearColor(kBarGrey, kBarGrey, kBarGrey, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    withBox(viewport, glViewport);
    state_->applyScissor();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endFrame() {
    state_->flush();
    state_->texture = nullptr;
}

void Renderer::drawQuad(Texture* texture, const Rect& source, const Rect& place, const Matrix& transform,
                        const Tint& tint, Blend blend) {
    if (tint.a <= 0 || place.size.width == 0 || place.size.height == 0) return;
    const Corner corners[] = {{place.origin, {source.origin.x, source.maxY()}},
                              {{place.maxX(), place.origin.y}, {source.maxX(), source.maxY()}},
                              {{place.maxX(), place.maxY()}, {source.maxX(), source.origin.y}},
                              {{place.origin.x, place.maxY()}, source.origin}};
    state_->addFan(texture, corners, transform, premultiply(tint, blend));
}

void Renderer::fillRect(const Rect& place, const Matrix& transform, const Tint& tint, Blend blend) {
    drawQuad(nullptr, {0, 0, 1, 1}, place, transform, tint, blend);
}

void Renderer::drawFan(Texture* texture, std::span<const Corner> corners, const Matrix& transform, const Tint& tint) {
    state_->addFan(texture, corners, transform, premultiply(tint, Blend::Normal));
}

void Renderer::pushScissor(const Rect& area) {
    state_->flush();
    const Vec2 scale{state_->viewport.size.width / state_->design.width,
                     state_->viewport.size.height / state_->design.height};
    const Rect pixels = Matrix::planar(state_->viewport.origin, scale, {}).apply(area);
    state_->scissors.push_back(intersection(pixels, state_->scissors.back()));
    state_->applyScissor();
}

void Renderer::popScissor() {
    state_->flush();
    state_->scissors.pop_back();
    state_->applyScissor();
}

void Renderer::pushStencil(const std::function<void()>& drawMask, float threshold, bool inverted) {
    state_->flush();
    const int bit = 1 << state_->stencilDepth++;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? bit : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The test always fails, so the mask writes its bit and no colour.
    glStencilFunc(GL_NEVER, bit, bit);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    glUseProgram(state_->mask);
    glUniform1f(glGetUniformLocation(state_->mask, "threshold"), threshold < 1 ? threshold : -1);
    drawMask();
    state_->flush();
    glUseProgram(state_->paint);
    state_->applyStencil();
}

void Renderer::popStencil() {
    state_->flush();
    --state_->stencilDepth;
    state_->applyStencil();
}

void Renderer::drawFaded(const std::function<void()>& drawScene, float opacity) {
    // What is there is set aside, the scene drawn in its place, and the old picture laid back over it.
    state_->flush();
    const Size size = state_->viewport.size;
    if (!state_->backdrop || state_->backdrop->getSize() != size) {
        state_->backdrop = makeRef<Texture>(Bitmap{static_cast<int>(size.width), static_cast<int>(size.height), {}});
    }
    state_->backdrop->bind();
    withBox(state_->viewport, [](int x, int y, int width, int height) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    });
    glClear(GL_COLOR_BUFFER_BIT);
    drawScene();
    drawQuad(state_->backdrop, {0, size.height, size.width, -size.height}, {{}, state_->design}, {},
             {.a = 1 - opacity});
}

Bitmap Renderer::readPixels() {
    Bitmap bitmap;
    withBox(state_->viewport, [&](int x, int y, int width, int height) {
        bitmap = {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    });
    const auto row = [&](std::ptrdiff_t index) { return bitmap.pixels.begin() + index * bitmap.width * 4; };
    for (int top = 0; top < bitmap.height / 2; ++top) {
        std::swap_ranges(row(top), row(top + 1), row(bitmap.height - 1 - top));
    }
    return bitmap;
}

int Renderer::drawCalls() const {
    return state_->drawCalls;
}

}  // namespace engine
