// Links a level object's rigid body to the scene object that draws it: keeps the last pose and
// forwards every pose the simulation writes to the object. Made by registerPhysics; owned by the
// physics world together with the body (or bodies) using it.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

class SceneObject;

class MyMotionState : public btMotionState {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // `owner` must outlive the motion state and must not be null.
    MyMotionState(const glm::mat4& pose, SceneObject* owner);

    void getWorldTransform(btTransform& worldTransform) const override;
    void setWorldTransform(const btTransform& worldTransform) override;

    btTransform transform;
    SceneObject* owner;
};
