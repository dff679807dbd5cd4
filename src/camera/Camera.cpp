#include "camera/Camera.h"

#include "core/FrameState.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

const glm::vec3 cameraStartPosition(0.0f, -7.55f, -5.9f);
const glm::vec3 baseGravity(0.0f, -100.0f, 0.0f);

namespace {

glm::vec3 rotateBack(const glm::mat4& rotation, const glm::vec4& direction) {
    return glm::vec3(glm::inverse(rotation) * direction);
}

}  // namespace

glm::mat4 Camera::rotation() const {
    glm::mat4 result(1.0f);
    result = glm::rotate(result, glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
    result = glm::rotate(result, glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::rotate(result, glm::radians(-roll), glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::mat4 Camera::yawRotation() const {
    return glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec3 Camera::forward() const {
    return rotateBack(moveAlongView ? rotation() : yawRotation(), glm::vec4(0.0f, 0.0f, -1.0f, 1.0f));
}

glm::vec3 Camera::right() const {
    return rotateBack(moveAlongView ? rotation() : yawRotation(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

glm::vec3 Camera::viewDirection() const { return rotateBack(rotation(), glm::vec4(0.0f, 0.0f, -1.0f, 1.0f)); }

glm::mat4 Camera::viewMatrix() const { return glm::translate(rotation(), -position); }

float Camera::rollRadians() const { return roll * 3.1415f / 180.0f; }

void Camera::mouseLook(float dx, float dy) { turnBy(dx * 0.1f, dy * 0.1f); }

void Camera::turnBy(float yawDegrees, float pitchDegrees) {
    pitch += pitchDegrees;
    yaw = std::fmod(yaw + yawDegrees, 360.0f);
    if (yaw < 0.0f) {
        yaw += 360.0f;
    }
    if (pitch < -89.0f) {
        pitch = -89.0f;
    } else if (pitch > 89.0f) {
        pitch = 89.0f;
    }
    applyWalkVelocity();
}

bool Camera::isVisible(const BoundingBox& box, const glm::mat4& model) const {
    if (!frameState.frustumCulling) {
        return true;
    }
    if (box.isEmpty()) {
        return false;
    }
    const glm::vec3 view = glm::normalize(viewDirection());
    // Every corner, not only the middles of the faces: those span an octahedron inside the box, and
    // a wall the eye stands beside can reach in front of it while all six middles lie behind.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 world(model * glm::vec4(box.corner(corner), 1.0f));
        // The sign of the dot product is all that matters, so the offset is not normalised;
        // a corner exactly at the eye then gives 0 instead of a NaN and counts as not in front.
        if (glm::dot(world - position, view) > 0.0f) {
            return true;
        }
    }
    return false;
}

glm::mat4 projectionMatrix(float fieldOfViewDegrees, float aspectRatio, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(fieldOfViewDegrees), aspectRatio, nearPlane, farPlane);
}

glm::mat4 projectionMatrix(const Camera& camera) {
    return projectionMatrix(camera.fieldOfView, camera.aspectRatio, camera.nearPlane, camera.farPlane);
}
