#include "physics/PlayerBody.h"

#include "camera/CameraList.h"
#include "camera/MyCameraMotionState.h"
#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace {

constexpr float playerMass = 80.0f;

// Shapes never change, so every player body shares this one; it outlives all bodies.
btSphereShape& playerShape() {
    static btSphereShape shape(1.0f);
    return shape;
}

}  // namespace

void bindPlayerCamera() {
    Camera& camera = *cameraList.at(0);
    camera.moveAlongView = false;

    btVector3 inertia(0.0f, 0.0f, 0.0f);
    playerShape().calculateLocalInertia(playerMass, inertia);
    auto* motionState = new MyCameraMotionState(&camera);
    btRigidBody::btRigidBodyConstructionInfo info(playerMass, motionState, &playerShape(), inertia);
    auto* body = new btRigidBody(info);

    using G = CollisionGroup;
    const int16_t everythingButPlayers = G::Usable | G::Structure | G::Cube | G::Trigger | G::Bar | G::Fan;
    BulletPhysics::dynamicsWorld->addRigidBody(body, G::Player, everythingButPlayers);

    // Set after adding: adding a body gives it the world's (zero) gravity.
    const glm::vec3 gravity = camera.rolledGravity();
    body->setGravity(btVector3(gravity.x, gravity.y, gravity.z));
    body->applyGravity();
    camera.body = body;
}
