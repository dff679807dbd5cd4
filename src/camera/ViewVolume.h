// What a camera can see this frame: its eye, the six planes of its view frustum and where a box
// lands on the screen. Built from the eye position and projection times view; plain maths, no GL.
// Screen rectangles are in normalised device coordinates, -1 to 1 on both axes.
#pragma once

#include "camera/BoundingBox.h"

#include <glm/glm.hpp>

struct ScreenRect {
    glm::vec2 min{-1.0f};
    glm::vec2 max{1.0f};

    static ScreenRect wholeScreen() { return {}; }
    bool isEmpty() const { return min.x >= max.x || min.y >= max.y; }
    bool coversWholeScreen() const {
        return min.x <= -1.0f && min.y <= -1.0f && max.x >= 1.0f && max.y >= 1.0f;
    }
    ScreenRect intersection(const ScreenRect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    ScreenRect unionWith(const ScreenRect& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
};

class ViewVolume {
public:
    ViewVolume(const glm::vec3& eye, const glm::mat4& viewProjection);

    const glm::vec3& eye() const { return eyePosition; }
    // False only when the box lies wholly outside one of the frustum's planes.
    bool mayContain(const BoundingBox& box) const;
    // The screen rectangle around the box's projection, clamped to the screen; the whole screen
    // when part of the box lies at or behind the eye's plane, where a projection has no meaning.
    ScreenRect screenRect(const BoundingBox& box) const;

private:
    glm::vec3 eyePosition;
    glm::mat4 viewProjection;
    glm::vec4 planes[6];  // inside where dot(plane, (p, 1)) >= 0
};
