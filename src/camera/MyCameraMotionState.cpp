/*
 * Bullet reads the body's starting pose through getWorldTransform and writes each new pose through
 * setWorldTransform, which moves the camera.
 */
#include "camera/MyCameraMotionState.h"

#include "camera/Camera.h"

#include <cmath>

MyCameraMotionState::MyCameraMotionState(Camera* camera)
    : camera(camera),
      transform(btMatrix3x3::getIdentity(),
                btVector3(camera->position.x, camera->position.y, camera->position.z)) {}

void MyCameraMotionState::getWorldTransform(btTransform& worldTransform) const { worldTransform = transform; }

void MyCameraMotionState::setWorldTransform(const btTransform& worldTransform) {
    transform.setOrigin(worldTransform.getOrigin());
    const btVector3& origin = transform.getOrigin();
    const float r = camera->rollRadians();
    // (-sin r, cos r) is the unit up vector turned by the roll: at roll 0 the eye sits at the
    // origin plus (0,1,0).
    camera->position = glm::vec3(origin.x() - std::sin(r), origin.y() + std::cos(r), origin.z());
}
