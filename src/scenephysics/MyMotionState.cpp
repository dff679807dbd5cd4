/*
 * Hands Bullet a stored pose and passes each simulated pose to the owner.
 */
#include "scenephysics/MyMotionState.h"

#include "physics/TransformConversion.h"
#include "scene/SceneObject.h"

MyMotionState::MyMotionState(const glm::mat4& pose, SceneObject* owner)
    : transform(toBulletTransform(pose)), owner(owner) {}

void MyMotionState::getWorldTransform(btTransform& worldTransform) const { worldTransform = transform; }

void MyMotionState::setWorldTransform(const btTransform& worldTransform) {
    transform = worldTransform;
    // Passed as the parent transform, so animation and local transforms still apply.
    owner->setParentTransform(toMatrix(transform));
}
