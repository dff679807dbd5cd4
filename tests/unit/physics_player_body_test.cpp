/*
 * Tests the player's sphere body that bindPlayerCamera adds to the world: its shape, its mass, its
 * collision filter and its gravity, which turns with the camera's roll. It also checks that under
 * that gravity the sphere settles on a corridor floor, a corridor wall or a bulkhead tunnel, with
 * the camera eye kept one unit above its centre. Finally it checks that the walking inputs
 * overwrite the body's velocity with a set speed.
 */
#include "physics_test_support.h"

#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"
#include "physics/PlayerBody.h"

#include <cmath>
#include <string>
#include <vector>

using physics_test::toBullet;
using physics_test::translation;

namespace {

void runSeconds(double seconds) {
    // The frame count is truncated, so 3.0 seconds gives 180 steps of 1/60 s.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
        BulletPhysics::stepPhysics(1.0 / 60.0);
    }
}

}  // namespace

TEST_F(PhysicsTest, PlayerBodyIsAHeavySphereWithRolledGravity) {
    struct Case {
        float roll;
        btVector3 gravity;
    };
    // Gravity is 100 * (sin roll, -cos roll, 0). A roll of 90 gives (100,0,0), and a roll of -45
    // gives about -70.71 on both x and y.
    for (const Case& c : {Case{0, {0, -100, 0}}, Case{90, {100, 0, 0}}, Case{-45, {-70.71f, -70.71f, 0}}}) {
        SCOPED_TRACE(c.roll);
        playerCamera.roll = c.roll;
        playerCamera.position = glm::vec3(1, 2, 3);

        bindPlayerCamera();

        btRigidBody* body = playerCamera.body;
        ASSERT_NE(body, nullptr);
        // The player's body is the last collision object added to the world.
        EXPECT_EQ(BulletPhysics::dynamicsWorld->getCollisionObjectArray()[worldObjectCount() - 1], body);
        EXPECT_FALSE(playerCamera.moveAlongView);
        EXPECT_EQ(body->getCollisionShape()->getShapeType(), SPHERE_SHAPE_PROXYTYPE);
        EXPECT_EQ(static_cast<const btSphereShape*>(body->getCollisionShape())->getRadius(), 1.0f);
        // An inverse mass of 1/80 means a mass of 80.
        EXPECT_FLOAT_EQ(body->getInvMass(), 1.0f / 80.0f);
        EXPECT_EQ(body->getBroadphaseHandle()->m_collisionFilterGroup, CollisionGroup::Player);
        EXPECT_EQ(body->getBroadphaseHandle()->m_collisionFilterMask, 123);
        EXPECT_EQ(body->getUserPointer(), nullptr);
        EXPECT_EQ(body->getWorldTransform().getOrigin(), btVector3(1, 2, 3));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(body->getGravity()[axis], c.gravity[axis], 0.01f);
            // The force applied is mass times gravity, for example 80 * -100 = -8000 on y at roll
            // 0, and it is checked to within 1.
            EXPECT_NEAR(body->getTotalForce()[axis], 80.0f * c.gravity[axis], 1.0f);
        }
        BulletPhysics::clearWorld();
    }
}

TEST_F(PhysicsTest, PlayerBodyComesToRestOnTheCurrentFloor) {
    struct Case {
        std::string name;
        std::string key;
        float roll;
        glm::vec3 startEye;
        glm::vec3 restingCentre;
    };
    const std::vector<Case> cases = {
        // Corridor floor face at y -9.75, right wall face at x 9.75; the sphere's radius is 1.
        {"corridor floor", "corridor", 0, {0, -5, 0}, {0, -8.75f, 0}},
        {"corridor wall after a roll of 90", "corridor", 90, {0, 0, 0}, {8.75f, 0, 0}},
        // The first bulkhead's tunnel floor lies at y -9.55.
        {"bulkhead tunnel", "separation", 0, cameraStartPosition, {0, -8.55f, -5.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeBody(c.key, translation(0, 0, 0));
        playerCamera.roll = c.roll;
        playerCamera.position = c.startEye;
        bindPlayerCamera();

        runSeconds(3.0);

        const btVector3 centre = playerCamera.body->getCenterOfMassPosition();
        const float r = playerCamera.rollRadians();
        // The unit vector opposite the rolled gravity. At roll 90 it is (-1,0,0), so a centre
        // resting at x 8.75 puts the eye at x 7.75.
        const glm::vec3 eyeOffset(-std::sin(r), std::cos(r), 0);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(centre[axis], c.restingCentre[axis], 0.05f) << axis;
            EXPECT_NEAR(playerCamera.position[axis], c.restingCentre[axis] + eyeOffset[axis], 0.05f) << axis;
        }
        EXPECT_NEAR(playerCamera.body->getLinearVelocity().length(), 0.0f, 0.05f);
        BulletPhysics::clearWorld();
    }
}

TEST_F(PhysicsTest, WalkingInputsSetTheBodysSpeed) {
    struct Case {
        int32_t forwardInput;
        int32_t strafeInput;
        bool run;
        float speed;
    };
    bindPlayerCamera();
    btRigidBody* body = playerCamera.body;
    for (const Case& c : {Case{1, 1, false, 5}, Case{1, 1, true, 10}, Case{0, 0, false, 0}}) {
        SCOPED_TRACE(c.speed);
        // A sideways velocity is set first, so every case, including zero input, must show that
        // applyWalkVelocity overwrote it.
        body->setLinearVelocity(btVector3(3, 0, 0));
        playerCamera.forwardInput = c.forwardInput;
        playerCamera.strafeInput = c.strafeInput;
        playerCamera.run = c.run;

        playerCamera.applyWalkVelocity();

        const btVector3 velocity = body->getLinearVelocity();
        // One forward and one strafe input give speed 5 when walking and 10 when running, whatever
        // the diagonal's length.
        EXPECT_NEAR(velocity.length(), c.speed, 1e-4f);
        if (c.speed > 0) {
            // With both inputs set, the motion runs along the normalised sum of the camera's
            // forward and right vectors.
            const btVector3 diagonal = toBullet(playerCamera.forward() + playerCamera.right()).normalized();
            EXPECT_NEAR(velocity.normalized().dot(diagonal), 1.0f, 1e-5f);
        }
    }
}
