/*
 * Covers Camera's projection, rotation order, view and walking directions, mouse look, and the
 * visibility test isVisible applies. The fixture resets the shared frame state before and after
 * each test, so a culling switch flipped in one test cannot leak into another. The last test
 * builds an octagonal corridor-section mesh to show why isVisible checks all eight box corners.
 */
#include "camera/Camera.h"
#include "core/FrameState.h"
#include "render/MeshData.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace {

class CameraView : public ::testing::Test {
protected:
    void SetUp() override { resetFrameState(); }
    void TearDown() override { resetFrameState(); }
    Camera camera;
};

// Only the perspective entries may be nonzero: the x and y scales, the two depth terms, and the -1
// that copies -z into w. Every other element must be exactly 0.
TEST_F(CameraView, DefaultProjectionElements) {
    const glm::mat4 projection = projectionMatrix(camera);
    EXPECT_FLOAT_EQ(projection[0][0], 1.6083802f);
    EXPECT_FLOAT_EQ(projection[1][1], 2.1445069f);
    EXPECT_FLOAT_EQ(projection[2][2], -1.0000668f);
    EXPECT_FLOAT_EQ(projection[2][3], -1.0f);
    EXPECT_FLOAT_EQ(projection[3][2], -0.020000668f);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const bool used =
                (column == row && column < 3) || (column == 2 && row == 3) || (column == 3 && row == 2);
            if (!used) {
                EXPECT_EQ(projection[column][row], 0.0f) << column << "," << row;
            }
        }
    }
}

// glm products apply right to left, so a vector is rolled by -roll about z first, then yawed, then
// pitched.
TEST_F(CameraView, RotationIsPitchThenYawThenNegativeRoll) {
    camera.pitch = 20.0f;
    camera.yaw = 130.0f;
    camera.roll = 45.0f;
    const glm::mat4 identity(1.0f);
    const glm::mat4 expected = glm::rotate(identity, glm::radians(20.0f), glm::vec3(1, 0, 0)) *
                               glm::rotate(identity, glm::radians(130.0f), glm::vec3(0, 1, 0)) *
                               glm::rotate(identity, glm::radians(-45.0f), glm::vec3(0, 0, 1));
    const glm::mat4 rotation = camera.rotation();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(rotation[column][row], expected[column][row], 1e-6f);
        }
    }
}

TEST_F(CameraView, StartCameraLooksAlongPositiveZ) {
    const glm::vec3 view = camera.viewDirection();
    EXPECT_NEAR(view.x, 0.0f, 1e-6f);
    EXPECT_NEAR(view.y, 0.0f, 1e-6f);
    EXPECT_NEAR(view.z, 1.0f, 1e-6f);
    // A point ahead of the eye lands on the view axis in front of it.
    const glm::vec4 ahead = camera.viewMatrix() * glm::vec4(camera.position + view * 5.0f, 1.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.z, -5.0f, 1e-5f);
}

// With moveAlongView off, forward is the view flattened to horizontal and kept at unit length.
// With it on, forward keeps the pitched vertical part, sin 60 being about 0.87. In the pitched
// case right stays perpendicular to forward.
TEST_F(CameraView, WalkingDirectionsIgnorePitchUnlessMovingAlongView) {
    camera.pitch = 60.0f;
    camera.moveAlongView = false;
    EXPECT_NEAR(camera.forward().y, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(camera.forward()), 1.0f, 1e-6f);
    camera.moveAlongView = true;
    EXPECT_NEAR(camera.forward().y, camera.viewDirection().y, 1e-6f);
    EXPECT_GT(std::abs(camera.forward().y), 0.8f);
    EXPECT_NEAR(glm::dot(camera.forward(), camera.right()), 0.0f, 1e-6f);
}

struct MouseLookCase {
    float startYaw, startPitch, dx, dy, yaw, pitch;
};

TEST_F(CameraView, MouseLookClampsPitchAndWrapsYaw) {
    // Mouse deltas are scaled by 0.1: dy 150 adds 15 to pitch, and pitch is held within plus or
    // minus 89. Yaw wraps into 0..360, so 359 + 2 gives 1 and 1 - 2 gives 359. In the last case dx
    // 100 adds 10 to yaw and dy -50 takes 5 from pitch.
    const std::vector<MouseLookCase> cases = {
        {180.0f, 80.0f, 0.0f, 150.0f, 180.0f, 89.0f},  // 95 is clamped
        {180.0f, -80.0f, 0.0f, -150.0f, 180.0f, -89.0f}, {359.0f, 0.0f, 20.0f, 0.0f, 1.0f, 0.0f},
        {1.0f, 0.0f, -20.0f, 0.0f, 359.0f, 0.0f},        {90.0f, 10.0f, 100.0f, -50.0f, 100.0f, 5.0f},
    };
    for (const MouseLookCase& c : cases) {
        Camera looking;
        looking.yaw = c.startYaw;
        looking.pitch = c.startPitch;
        looking.mouseLook(c.dx, c.dy);
        EXPECT_NEAR(looking.yaw, c.yaw, 1e-4f) << c.startYaw << " + " << c.dx;
        EXPECT_NEAR(looking.pitch, c.pitch, 1e-4f) << c.startPitch << " + " << c.dy;
    }
}

// A box holding just the point.
BoundingBox pointBox(const glm::vec3& point) { return {point, point}; }

// With culling off, even an empty box and a point behind the eye pass.
TEST_F(CameraView, EverythingIsVisibleWithCullingOff) {
    frameState.frustumCulling = false;
    EXPECT_TRUE(camera.isVisible(BoundingBox::empty(), glm::mat4(1.0f)));
    EXPECT_TRUE(camera.isVisible(pointBox(camera.position - glm::vec3(0, 0, 10)), glm::mat4(1.0f)));
}

// A box passes only if some corner lies strictly in front of the plane through the eye across the
// view direction. Points 50 to the side lie on that plane, and so does the eye itself.
TEST_F(CameraView, HalfSpaceTest) {
    const glm::vec3 eye = camera.position;
    const glm::vec3 behind = eye - glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 besideOnThePlane = eye + glm::vec3(50.0f, 0.0f, 0.0f);
    const glm::vec3 ahead = eye + glm::vec3(100.0f, 0.0f, 0.01f);
    // Reaching up to the plane is not reaching in front of it.
    EXPECT_FALSE(camera.isVisible({behind, besideOnThePlane}, glm::mat4(1.0f)));
    EXPECT_FALSE(camera.isVisible(pointBox(besideOnThePlane), glm::mat4(1.0f)));
    EXPECT_FALSE(camera.isVisible(pointBox(eye), glm::mat4(1.0f)));
    EXPECT_FALSE(camera.isVisible(BoundingBox::empty(), glm::mat4(1.0f)));
    EXPECT_TRUE(camera.isVisible({behind, ahead}, glm::mat4(1.0f)));
    EXPECT_TRUE(camera.isVisible(pointBox(ahead), glm::mat4(1.0f)));
    // The model matrix takes the corners to world space first.
    const glm::mat4 pushedForward = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 2.0f));
    // Translating 2 along z moves the point from 1 behind the eye to 1 in front.
    EXPECT_TRUE(camera.isVisible(pointBox(behind), pushedForward));
    // Turning 180 degrees about y at the eye maps local +z to world -z around the eye. So local
    // (0, 0, 1) lands behind and (0, 0, -1) in front.
    const glm::mat4 turnedRound =
        glm::rotate(glm::translate(glm::mat4(1.0f), eye), glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(camera.isVisible(pointBox(glm::vec3(0.0f, 0.0f, 1.0f)), turnedRound));
    EXPECT_TRUE(camera.isVisible(pointBox(glm::vec3(0.0f, 0.0f, -1.0f)), turnedRound));
}

// Every corner counts, not only the middles of the faces: a box's six face-centre extremes span an
// octahedron inside it, and from beside the axis of a corridor section all six can lie behind the
// eye while the wall the eye stands on reaches in front of it.
TEST_F(CameraView, AMeshWhoseBoxReachesInFrontOfTheEyeIsVisible) {
    // A corridor section: an octagonal tube 20 long with its walls 9.75 from the axis, placed at z 0..20.
    MeshData section;
    // The flat walls lie midway between vertices at R cos 22.5 from the axis, so R = 9.75 / cos
    // 22.5 puts them at 9.75.
    const float circumradius = 9.75f / std::cos(glm::radians(22.5f));
    uint32_t index = 0;
    for (float z : {-10.0f, 10.0f}) {
        for (int vertex = 0; vertex < 8; ++vertex) {
            // Starting at 22.5 degrees puts the vertices off the axes, so the walls face plus and
            // minus x, plus and minus y, and the four diagonals.
            const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(vertex));
            section.addVertex(index++,
                              glm::vec3(circumradius * std::cos(angle), circumradius * std::sin(angle), z),
                              glm::vec2(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f));
        }
    }
    // The mesh spans local z -10..10, and the model moves it to 0..20.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 10.0f));
    // Standing on the upper diagonal wall 3 into the section, turned back towards z 0, looking down 36
    // degrees.
    camera.roll = 135.0f;
    // The eye is 7.55 from the axis along (sin 135, -cos 135), roughly (0.71, 0.71), toward the
    // wall facing the +x +y diagonal.
    camera.position =
        glm::vec3(7.55f * std::sin(glm::radians(135.0f)), -7.55f * std::cos(glm::radians(135.0f)), 3.0f);
    camera.yaw = 0.0f;
    camera.pitch = 36.0f;

    const BoundingBox& box = section.bounds;
    // Each of the six face centres, taken alone, lies behind the eye plane, so a check of those
    // points only would cull the section.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float extreme : {box.min[axis], box.max[axis]}) {
            glm::vec3 faceCentre = box.centre();
            faceCentre[axis] = extreme;
            EXPECT_FALSE(camera.isVisible(pointBox(faceCentre), model))
                << "axis " << axis << " at " << extreme;
        }
    }
    // Some corner still reaches in front of the eye, so the whole box counts as visible.
    EXPECT_TRUE(camera.isVisible(box, model));
}

}  // namespace
