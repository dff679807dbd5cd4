// Links the player camera to its rigid body: the simulation's poses move the eye, 1 unit above
// the body's centre on the side away from the current floor. Made by bindPlayerCamera; owned by
// the physics world together with the body.
#pragma once

#include <btBulletDynamicsCommon.h>

class Camera;

class MyCameraMotionState : public btMotionState {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // Starts at the camera's position with no rotation; the camera must outlive the state.
    explicit MyCameraMotionState(Camera* camera);

    void getWorldTransform(btTransform& worldTransform) const override;
    // Keeps only the origin of the pose (the eye does not turn with the rolling sphere).
    void setWorldTransform(const btTransform& worldTransform) override;

    Camera* camera;
    btTransform transform;
};
