/*
 * Builds and applies 4 x 4 transforms, in which m[12] and m[13] hold the move and m[0], m[1], m[4]
 * and m[5] the part that acts on x and y. glm supplies the tilt, the camera and the product, and
 * fromGlm copies them over. The point mappings read just those six values and do not divide by w,
 * so they do not suit a camera's perspective.
 */
#include "platform/core/Matrix.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
constexpr float kFieldOfView = 60;

Matrix fromGlm(const glm::mat4& source) {
    Matrix result;
    std::copy_n(glm::value_ptr(source), result.m.size(), result.m.begin());
    return result;
}
}  // namespace

Matrix Matrix::tilt(float xDegrees, float yDegrees) {
    const glm::mat4 aboutY = glm::rotate(glm::mat4(1), glm::radians(yDegrees), {0, 1, 0});
    // glm::rotate multiplies on the right, so the turn written last, about x, reaches a point
    // first.
    return fromGlm(glm::rotate(aboutY, glm::radians(xDegrees), {1, 0, 0}));
}

Matrix Matrix::planar(Vec2 position, Vec2 scale, Vec2 degrees) {
    Matrix result;
    result.m[0] = scale.x;
    result.m[5] = scale.y;
    if (degrees != Vec2{}) {
        // Negated because a positive angle turns anticlockwise when y points up. degrees.y turns
        // the x axis and degrees.x the y axis: {0, 90} sends (1, 0) to (0, -1) and leaves (0, 1)
        // alone, while equal angles give a plain rotation.
        const float level = -glm::radians(degrees.y);
        const float upright = -glm::radians(degrees.x);
        result.m[0] = std::cos(level) * scale.x;
        result.m[1] = std::sin(level) * scale.x;
        result.m[4] = -std::sin(upright) * scale.y;
        result.m[5] = std::cos(upright) * scale.y;
    }
    result.m[12] = position.x;
    result.m[13] = position.y;
    return result;
}

Matrix Matrix::camera(Size view) {
    // From here half the height fills half the field of view: a height of 720 gives 360 / tan 30°,
    // about 623.5. The height must not be zero, as the aspect ratio divides by it.
    const float distance = view.height / 2 / std::tan(glm::radians(kFieldOfView / 2));
    const glm::vec3 centre(view.width / 2, view.height / 2, 0);
    const glm::mat4 lens = glm::perspective(glm::radians(kFieldOfView), view.width / view.height, 1.0f, distance * 4);
    return fromGlm(lens * glm::lookAt(centre + glm::vec3(0, 0, distance), centre, {0, 1, 0}));
}

Matrix Matrix::operator*(const Matrix& right) const {
    return fromGlm(glm::make_mat4(m.data()) * glm::make_mat4(right.m.data()));
}

Vec2 Matrix::apply(Vec2 point) const {
    return {m[0] * point.x + m[4] * point.y + m[12], m[1] * point.x + m[5] * point.y + m[13]};
}

Rect Matrix::apply(const Rect& rect) const {
    const Vec2 a = apply(rect.origin);
    const Vec2 b = apply(Vec2{rect.maxX(), rect.origin.y});
    const Vec2 c = apply(Vec2{rect.origin.x, rect.maxY()});
    const Vec2 d = apply(Vec2{rect.maxX(), rect.maxY()});
    // A turn can make any corner the outermost, so all four count: a 10 by 10 square turned by 45
    // degrees needs a width of about 14.14.
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [bottom, top] = std::minmax({a.y, b.y, c.y, d.y});
    return {left, bottom, right - left, top - bottom};
}

std::optional<Vec2> Matrix::unapply(Vec2 point) const {
    const float determinant = m[0] * m[5] - m[4] * m[1];
    // The determinant is the factor by which areas grow; a scale of 0 on either axis makes it 0,
    // and the division below would fail.
    if (std::abs(determinant) < 1e-12f) return std::nullopt;
    const Vec2 moved = point - Vec2{m[12], m[13]};
    // With scale {2, 4}, position {10, 20} and point (14, 28), moved is (4, 8), the determinant is
    // 8 and the result is (2, 2).
    return Vec2{(m[5] * moved.x - m[4] * moved.y) / determinant, (m[0] * moved.y - m[1] * moved.x) / determinant};
}

}  // namespace engine
