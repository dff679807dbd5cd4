#include "app/MouseLook.h"
#include "camera/Camera.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

namespace {

TEST(MouseLook, OffsetIsMeasuredFromTheIntegerHalvedCentre) {
    Camera camera;
    const WindowCentre centre = lookFromCursor(camera, 801, 601, 410.0, 290.0);
    EXPECT_EQ(centre.x, 400);
    EXPECT_EQ(centre.y, 300);
    EXPECT_NEAR(camera.yaw, 181.0f, 1e-4f);
    EXPECT_NEAR(camera.pitch, -1.0f, 1e-4f);
}

TEST(MouseLook, VirtualCursorFarOutsideTheWindowStillTurnsAndClamps) {
    Camera camera;
    lookFromCursor(camera, 800, 600, 400.0 - 30.0, 300.0 + 2000.0);
    EXPECT_NEAR(camera.yaw, 177.0f, 1e-4f);
    EXPECT_EQ(camera.pitch, 89.0f);
}

TEST(MouseLook, CursorAtTheCentreChangesNothingButRecomputesTheVelocity) {
    btSphereShape shape(1.0f);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &shape));
    body.setLinearVelocity(btVector3(1.0f, 2.0f, 3.0f));
    Camera camera;
    camera.body = &body;
    lookFromCursor(camera, 800, 600, 400.0, 300.0);
    EXPECT_EQ(camera.yaw, 180.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_EQ(body.getLinearVelocity().length(), 0.0f);  // no walking input: the body stops
}

}  // namespace
