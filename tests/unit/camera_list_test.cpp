/*
 * Tests the global camera list functions: printing, cycling the current camera, and moving only
 * the current one. SetUp points cameraList at two fixture cameras and resets currentCamera, and
 * TearDown clears the list so no pointer to the destroyed cameras survives the test.
 */
#include "camera/CameraList.h"

#include <gtest/gtest.h>

namespace {

class CameraListTest : public ::testing::Test {
protected:
    void SetUp() override {
        cameraList = {&player, &freeCamera};
        currentCamera = 0;
    }
    void TearDown() override {
        cameraList.clear();
        currentCamera = 0;
    }
    Camera player;
    Camera freeCamera;
};

TEST_F(CameraListTest, PrintCameraOfAFreshCamera) {
    testing::internal::CaptureStdout();
    printCamera();
    // A fresh camera prints its name, its position 0 -7.55 -5.9, then two angles, 180 and 0.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "camera Debug\n0 -7.55 -5.9\n180 0\n");
}

TEST_F(CameraListTest, NextCameraCyclesAndClearsTheInputsOfTheCameraLeft) {
    player.forwardInput = 1;
    player.strafeInput = -1;
    // nextCamera returns the new index and wraps from the last camera back to 0. It also zeroes
    // the inputs held on the camera being left.
    EXPECT_EQ(nextCamera(), 1);
    EXPECT_EQ(&currentCameraRef(), &freeCamera);
    EXPECT_EQ(player.forwardInput, 0);
    EXPECT_EQ(player.strafeInput, 0);
    EXPECT_EQ(nextCamera(), 0);
    EXPECT_EQ(&currentCameraRef(), &player);
}

TEST_F(CameraListTest, MovementActionsMoveOnlyTheCurrentCamera) {
    currentCamera = 1;
    moveForward(0.5f);  // the start view is +z
    // From the start yaw along +z, moveForward(0.5) moves 5 units, so each step is ten times its
    // argument; moveRight(0.1) goes 1 along -x.
    EXPECT_NEAR(freeCamera.position.z, -5.9f + 5.0f, 1e-5f);
    moveBackward(0.25f);
    EXPECT_NEAR(freeCamera.position.z, -5.9f + 2.5f, 1e-5f);
    moveRight(0.1f);  // right is -x
    EXPECT_NEAR(freeCamera.position.x, -1.0f, 1e-5f);
    moveLeft(0.3f);
    EXPECT_NEAR(freeCamera.position.x, 2.0f, 1e-5f);
    // The player camera keeps its start position because only index 1 was current.
    EXPECT_EQ(player.position, cameraStartPosition);
}

}  // namespace
