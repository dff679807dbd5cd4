/*
 * Takes the frustum planes once from the combined matrix. mayContain tests a box against them, and
 * screenRect projects the box's corners for doorway clipping.
 */
#include "camera/ViewVolume.h"

#include <limits>

ViewVolume::ViewVolume(const glm::vec3& eye, const glm::mat4& viewProjection)
    : eyePosition(eye), viewProjection(viewProjection) {
    // The rows of the matrix give the planes: left, right, bottom, top, near, far.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // A clip-space point is inside when -w <= x <= w, so w + x and w - x give each axis's two
        // planes. The planes are not normalised, which the sign test does not need.
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool ViewVolume::mayContain(const BoundingBox& box) const {
    for (const glm::vec4& plane : planes) {
        // The box corner farthest along the plane's normal.
        const glm::vec3 corner(plane.x >= 0.0f ? box.max.x : box.min.x,
                               plane.y >= 0.0f ? box.max.y : box.min.y,
                               plane.z >= 0.0f ? box.max.z : box.min.z);
        // If even the corner farthest along the normal is outside, every corner is. A box near a
        // frustum corner that is outside no single plane still passes.
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

ScreenRect ViewVolume::screenRect(const BoundingBox& box) const {
    constexpr float far = std::numeric_limits<float>::max();
    ScreenRect rect{glm::vec2(far), glm::vec2(-far)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 clip = viewProjection * glm::vec4(box.corner(corner), 1.0f);
        if (clip.w <= 0.0f) {
            // A corner at or behind the eye has no projection, so no narrowing is tried.
            return ScreenRect::wholeScreen();
        }
        const glm::vec2 screen = glm::vec2(clip) / clip.w;
        rect.min = glm::min(rect.min, screen);
        rect.max = glm::max(rect.max, screen);
    }
    // Clamping leaves an empty rectangle for a box wholly off the screen.
    return rect.intersection(ScreenRect::wholeScreen());
}
