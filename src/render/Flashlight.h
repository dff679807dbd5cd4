// The level's one light: where it is, where it points and whether it shines.
// Owned by the Level (a new one per level build), moved with the current camera by Level::update
// and read by the frame rendering. Main thread only.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

class Camera;

struct Flashlight {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    int32_t on = 1;  // 0 or 1, handed to the shader as "bOn"
};

// Puts the light at the camera's eye, pointing along its full view (pitch, yaw and roll).
void followCamera(Flashlight& flashlight, const Camera& camera);
