/*
 * Exercises the camera's roll turns and walking velocity against a bare Bullet rigid body.
 * startTurn picks a direction from wallSide and sets a target 45 degrees on. updateTurn then
 * advances the roll frame by frame and, as the gravity test shows, tilts the body's gravity with
 * it. applyWalkVelocity turns key inputs or stick leans into the body's linear velocity, turned by
 * yaw and roll.
 */
#include "camera/Camera.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A free-standing sphere body; no world is needed for the velocity and gravity steps.
struct SphereBody {
    // Mass 1 and radius 1. The shape and motion state are declared before body, so they outlive
    // the rigid body that holds pointers to both.
    btSphereShape shape{1.0f};
    btDefaultMotionState motionState;
    std::unique_ptr<btRigidBody> body;
    SphereBody() {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(1.0f, inertia);
        body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, &motionState, &shape, inertia));
    }
};

// Places the eye `offset` units off the corridor axis on the side that the current roll faces.
void placeBesideWall(Camera& camera, float offset) {
    // At roll r the offset goes along (cos r, sin r), so at roll 0 the eye sits on +x, the side
    // wallSide reports as 1.
    const float r = camera.rollRadians();
    camera.position = glm::vec3(offset * std::cos(r), offset * std::sin(r), 0.0f);
}

// Being exactly 2.7 off the axis, on either side, or on the axis itself leaves wallSide undecided.
// It returns 0 and prints a hint, so the threshold is strict.
TEST(CameraTurn, WallSideNeedsMoreThan27FromTheAxis) {
    Camera camera;
    for (float offset : {2.7f, -2.7f, 0.0f}) {
        camera.position.x = offset;
        testing::internal::CaptureStdout();
        EXPECT_EQ(camera.wallSide(), 0) << offset;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "can't determine which way to go... reduce the distance to the wall\n");
    }
    camera.position.x = 3.0f;
    // Past the threshold, the sign of x picks the side.
    EXPECT_EQ(camera.wallSide(), 1);
    camera.position.x = -3.0f;
    EXPECT_EQ(camera.wallSide(), -1);
}

// When wallSide is undecided, startTurn leaves both the direction and the target at zero; the
// captured hint is discarded.
TEST(CameraTurn, TabAtTheMiddleStartsNoTurn) {
    Camera camera;
    camera.position.x = 2.7f;
    testing::internal::CaptureStdout();
    camera.startTurn();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(camera.turnDirection, 0);
    EXPECT_EQ(camera.rollTarget, 0.0f);
}

// Four steps of 0.25 s reach 45 degrees, so the roll rate is 45 degrees per second.
TEST(CameraTurn, QuarterTurnTakesOneSecond) {
    Camera camera;
    camera.position.x = 3.0f;
    camera.startTurn();
    EXPECT_EQ(camera.turnDirection, 1);
    EXPECT_EQ(camera.rollTarget, 45.0f);
    camera.startTurn();  // a running turn ignores Tab
    EXPECT_EQ(camera.rollTarget, 45.0f);
    for (int frame = 0; frame < 4; ++frame) {
        camera.updateTurn(0.25f);
    }
    // Reaching the target exactly does not end the turn; the next frame does.
    EXPECT_EQ(camera.roll, 45.0f);
    EXPECT_EQ(camera.turnDirection, 1);
    camera.updateTurn(0.25f);
    EXPECT_EQ(camera.roll, 45.0f);
    EXPECT_EQ(camera.turnDirection, 0);
}

// Eight 45-degree turns make 360, and roll and rollTarget come back to exactly 0 rather than 360,
// on both sides. The eye is re-placed before each turn so wallSide can decide at the new roll.
TEST(CameraTurn, EightTurnsComeBackToZero) {
    for (float side : {3.0f, -3.0f}) {
        Camera camera;
        for (int turn = 0; turn < 8; ++turn) {
            placeBesideWall(camera, side);
            camera.startTurn();
            ASSERT_NE(camera.turnDirection, 0) << "turn " << turn;
            while (camera.turnDirection != 0) {
                camera.updateTurn(0.25f);
            }
        }
        EXPECT_EQ(camera.roll, 0.0f) << side;
        EXPECT_EQ(camera.rollTarget, 0.0f) << side;
    }
}

// Half a second into the turn the roll is 22.5 degrees. Gravity of magnitude 100 then points along
// (sin r, -cos r, 0), and the body's total force shows the tilted gravity is applied as well.
TEST(CameraTurn, TurningRotatesTheBodysGravity) {
    SphereBody sphere;
    Camera camera;
    camera.body = sphere.body.get();
    camera.position.x = 3.0f;
    camera.startTurn();
    camera.updateTurn(0.5f);
    const float r = 22.5f * 3.1415f / 180.0f;
    const btVector3 gravity = sphere.body->getGravity();
    EXPECT_NEAR(gravity.x(), 100.0f * std::sin(r), 1e-3f);
    EXPECT_NEAR(gravity.y(), -100.0f * std::cos(r), 1e-3f);
    EXPECT_NEAR(gravity.z(), 0.0f, 1e-6f);
    EXPECT_NEAR(sphere.body->getTotalForce().x(), 100.0f * std::sin(r), 1e-3f);
}

struct WalkCase {
    int32_t forwardInput, strafeInput;
    bool run;
    float speed;
};

// A diagonal key pair is normalized, so it still moves at 5, and run doubles the speed to 10. At
// yaw 180, a strafe of +1 maps to -x.
TEST(CameraWalk, VelocityFollowsInputsAtWalkingSpeed) {
    const std::vector<WalkCase> cases = {
        {1, 0, false, 5.0f}, {1, 1, false, 5.0f}, {-1, 1, true, 10.0f}, {0, -1, false, 5.0f}};
    for (const WalkCase& c : cases) {
        SphereBody sphere;
        Camera camera;
        camera.body = sphere.body.get();
        camera.moveAlongView = false;
        camera.yaw = 180.0f;  // forward is +z, right is -x
        camera.forwardInput = c.forwardInput;
        camera.strafeInput = c.strafeInput;
        camera.run = c.run;
        camera.applyWalkVelocity();
        const btVector3 velocity = sphere.body->getLinearVelocity();
        const glm::vec3 direction = glm::normalize(glm::vec3(-c.strafeInput, 0, c.forwardInput));
        EXPECT_NEAR(velocity.x(), direction.x * c.speed, 1e-4f);
        EXPECT_NEAR(velocity.y(), 0.0f, 1e-4f);
        EXPECT_NEAR(velocity.z(), direction.z * c.speed, 1e-4f);
    }
}

struct LeanCase {
    float forwardLean, strafeLean;
    int32_t forwardInput;  // a walking key held as well
    bool run;
    glm::vec3 velocity;
};

// A stick's lean walks at its fraction of the speed; a held walking key walks as it always has.
TEST(CameraWalk, ALeanWalksAtItsShareOfTheSpeedAndAHeldKeyWins) {
    const float diagonal = std::sqrt(0.5f);
    // A lean scales the speed directly. Forward 0.5 gives 2.5, and strafe -0.2 while running gives
    // 0.2 * 10 = 2 along +x. Lean (-0.3, 0.4) gives 5 * (-0.4, 0, -0.3) = (-2, 0, -1.5). A held
    // forward key overrides a backward lean at full speed.
    const std::vector<LeanCase> cases = {
        {1.0f, 0.0f, 0, false, {0.0f, 0.0f, 5.0f}},
        {0.5f, 0.0f, 0, false, {0.0f, 0.0f, 2.5f}},
        {0.0f, -0.2f, 0, true, {2.0f, 0.0f, 0.0f}},  // left is +x
        {diagonal, diagonal, 0, false, {-5.0f * diagonal, 0.0f, 5.0f * diagonal}},
        {-0.3f, 0.4f, 0, false, {-2.0f, 0.0f, -1.5f}},
        {-0.3f, 0.0f, 1, false, {0.0f, 0.0f, 5.0f}},
        {0.0f, 0.0f, 0, false, {0.0f, 0.0f, 0.0f}},
    };
    for (const LeanCase& c : cases) {
        SphereBody sphere;
        // The nonzero start velocity shows that every case overwrites all three components, the
        // vertical one included.
        sphere.body->setLinearVelocity(btVector3(1.0f, 1.0f, 1.0f));
        Camera camera;
        camera.body = sphere.body.get();
        camera.moveAlongView = false;
        camera.yaw = 180.0f;  // forward is +z, right is -x
        camera.forwardLean = c.forwardLean;
        camera.strafeLean = c.strafeLean;
        camera.forwardInput = c.forwardInput;
        camera.run = c.run;
        camera.applyWalkVelocity();
        const btVector3 velocity = sphere.body->getLinearVelocity();
        EXPECT_NEAR(velocity.x(), c.velocity.x, 1e-4f) << c.forwardLean << ", " << c.strafeLean;
        EXPECT_NEAR(velocity.y(), c.velocity.y, 1e-4f) << c.forwardLean << ", " << c.strafeLean;
        EXPECT_NEAR(velocity.z(), c.velocity.z, 1e-4f) << c.forwardLean << ", " << c.strafeLean;
    }
}

TEST(CameraWalk, RollTurnsTheWalkingVelocity) {
    SphereBody sphere;
    Camera camera;
    camera.body = sphere.body.get();
    camera.moveAlongView = false;
    camera.yaw = 90.0f;  // forward is +x
    camera.roll = 90.0f;
    camera.forwardInput = 1;
    camera.applyWalkVelocity();
    // +x rotated by +90 degrees about Z is +y.
    const btVector3 velocity = sphere.body->getLinearVelocity();
    EXPECT_NEAR(velocity.x(), 0.0f, 1e-3f);
    EXPECT_NEAR(velocity.y(), 5.0f, 1e-3f);
    EXPECT_NEAR(velocity.z(), 0.0f, 1e-3f);
}

// With no inputs, every component of the velocity is set to zero, including the vertical -20.
TEST(CameraWalk, NoInputsStopTheBody) {
    SphereBody sphere;
    sphere.body->setLinearVelocity(btVector3(3, -20, 4));
    Camera camera;
    camera.body = sphere.body.get();
    camera.applyWalkVelocity();
    EXPECT_EQ(sphere.body->getLinearVelocity(), btVector3(0, 0, 0));
}

}  // namespace
