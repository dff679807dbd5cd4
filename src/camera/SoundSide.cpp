#include "camera/SoundSide.h"

#include "camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

// Closer than this along the floor, a source gives no side: it is where the player stands.
constexpr float sideDistanceAtLeast = 0.5f;

}  // namespace

SoundSide soundSide(const Camera& listener, const glm::vec3& sourcePosition) {
    // The camera's rotation without its pitch: x to the right, y up from its floor, -z ahead.
    glm::mat4 standing =
        glm::rotate(glm::mat4(1.0f), glm::radians(listener.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    standing = glm::rotate(standing, glm::radians(-listener.roll), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 offset(standing * glm::vec4(sourcePosition - listener.position, 0.0f));
    const float ahead = -offset.z;
    const float right = offset.x;
    if (std::hypot(ahead, right) < sideDistanceAtLeast) {
        return SoundSide::None;
    }
    if (std::fabs(ahead) >= std::fabs(right)) {
        return ahead > 0.0f ? SoundSide::Ahead : SoundSide::Behind;
    }
    return right > 0.0f ? SoundSide::Right : SoundSide::Left;
}
