/*
 * Checks that a new Flashlight is switched on at the origin facing -Z. It also checks that
 * followCamera moves the light to the camera's position and turns it to a unit direction, which
 * the camera's own rotation maps onto straight ahead, -Z in eye space.
 */
#include "camera/Camera.h"
#include "render/Flashlight.h"

#include <gtest/gtest.h>

namespace {

TEST(Flashlight, StartsOnAtTheOriginPointingAlongMinusZ) {
    const Flashlight flashlight;
    EXPECT_EQ(flashlight.on, 1);
    EXPECT_EQ(flashlight.position, glm::vec3(0.0f));
    EXPECT_EQ(flashlight.direction, glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST(Flashlight, FollowsTheCameraEyeAndItsFullView) {
    struct Pose {
        float yaw;
        float pitch;
        float roll;
    };
    // Poses with roll and steep pitch make the check depend on the whole rotation, not on yaw
    // alone.
    for (const Pose pose : {Pose{180, 0, 0}, Pose{100, 30, 45}, Pose{12, -80, -90}}) {
        Camera camera;
        camera.position = glm::vec3(3.0f, -2.0f, 40.0f);
        camera.yaw = pose.yaw;
        camera.pitch = pose.pitch;
        camera.roll = pose.roll;
        camera.moveAlongView = false;  // the light follows the view, not the walking direction
        Flashlight flashlight;
        followCamera(flashlight, camera);
        EXPECT_EQ(flashlight.position, camera.position);
        EXPECT_NEAR(glm::length(flashlight.direction), 1.0f, 1e-6f);
        // Seen from the camera, the light points straight ahead.
        const glm::vec3 inEyeSpace(camera.rotation() * glm::vec4(flashlight.direction, 0.0f));
        EXPECT_NEAR(inEyeSpace.x, 0.0f, 1e-5f) << pose.yaw;
        EXPECT_NEAR(inEyeSpace.y, 0.0f, 1e-5f) << pose.yaw;
        EXPECT_NEAR(inEyeSpace.z, -1.0f, 1e-5f) << pose.yaw;
    }
}

}  // namespace
