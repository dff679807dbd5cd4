// Culling, of whole objects and of the clusters of their meshes, may only leave out what cannot be
// seen: from poses on every side of the corridor, looking along it, back towards the start and down,
// with the doors shut and open, the real game's frame with culling on must be the same, pixel for
// pixel, as the frame with culling off, which draws every mesh whole. Both frames of a pose are
// drawn from the same scene state, with no time passing between them.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "import/ObjectLoader.h"
#include "level/Level.h"
#include "scene/SceneObject.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int frameWidth = 200;
constexpr int frameHeight = 150;
constexpr size_t pixelCount = static_cast<size_t>(frameWidth * frameHeight);
// The player's eye stands this far from the corridor's axis, on the floor side (cameraStartPosition).
constexpr float eyeDistanceFromAxis = 7.55f;
constexpr float lookingAlong = 180.0f;  // yaw towards +z, the corridor's far end
constexpr float lookingBack = 0.0f;     // yaw towards -z, the start

struct Pose {
    float rollDegrees;  // which side is the floor: the standing place turned about z by this
    float z;
    float yawDegrees;
    float pitchDegrees;  // positive looks down towards the floor

    std::string describe() const {
        std::ostringstream text;
        text << "roll " << rollDegrees << ", z " << z << ", yaw " << yawDegrees << ", pitch " << pitchDegrees;
        return text.str();
    }
};

// The eye on the floor of the side the roll makes the floor, as the player stands there.
glm::vec3 standingEye(float rollDegrees, float z) {
    const float roll = glm::radians(rollDegrees);
    return {eyeDistanceFromAxis * std::sin(roll), -eyeDistanceFromAxis * std::cos(roll), z};
}

std::vector<Pose> poseTable() {
    std::vector<Pose> poses;
    for (float roll = 0.0f; roll < 360.0f; roll += 45.0f) {
        // Just inside the first corridor looking back, as a player turning round after the doorway;
        // and on the seam between the first corridor and the windowed one.
        for (float z : {3.0f, 20.0f}) {
            for (float yaw : {lookingAlong, lookingBack}) {
                for (float pitch : {0.0f, 36.0f, 60.0f, 89.0f}) {
                    poses.push_back({roll, z, yaw, pitch});
                }
            }
        }
    }
    // From the start, three Tab turns towards the right-hand wall put the player on the upper right
    // diagonal, at roll -135.
    poses.push_back({-135.0f, 3.0f, lookingBack, 36.0f});
    return poses;
}

// Through the open doors: from the start in the first tunnel, from the corridor into the exit
// tunnel, and from inside the exit tunnel back.
std::vector<Pose> doorwayPoses() {
    std::vector<Pose> poses = poseTable();
    for (float pitch : {0.0f, 20.0f}) {
        poses.push_back({0.0f, -5.9f, lookingAlong, pitch});
        poses.push_back({0.0f, -3.0f, lookingAlong, pitch});
        poses.push_back({0.0f, 55.0f, lookingAlong, pitch});
        poses.push_back({0.0f, 58.5f, lookingAlong, pitch});
        poses.push_back({0.0f, 64.0f, lookingBack, pitch});
    }
    return poses;
}

void findDoors(SceneObject& object, const Mesh* doorMesh, std::vector<MeshSceneObject*>& doors) {
    for (SceneObject* plain : object.plainChildren) {
        findDoors(*plain, doorMesh, doors);
    }
    for (MeshSceneObject* meshObject : object.meshChildren) {
        if (meshObject->mesh == doorMesh) {
            doors.push_back(meshObject);
        }
        findDoors(*meshObject, doorMesh, doors);
    }
}

size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t count = 0;
    for (size_t pixel = 0; pixel + 3 < a.size(); pixel += 4) {
        count +=
            (a[pixel] != b[pixel] || a[pixel + 1] != b[pixel + 1] || a[pixel + 2] != b[pixel + 2]) ? 1 : 0;
    }
    return count;
}

size_t litPixels(const std::vector<uint8_t>& frame) {
    size_t count = 0;
    for (size_t pixel = 0; pixel + 3 < frame.size(); pixel += 4) {
        count += (frame[pixel] != 0 || frame[pixel + 1] != 0 || frame[pixel + 2] != 0) ? 1 : 0;
    }
    return count;
}

class CullingRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = startQuietGame();
        currentCamera = 1;  // the free camera: no body, so the pose stays exactly as set
    }

    void TearDown() override {
        endQuietGame(game);
        resetFrameState();
    }

    void placeCamera(const Pose& pose) {
        Camera& camera = currentCameraRef();
        camera.position = standingEye(pose.rollDegrees, pose.z);
        camera.roll = pose.rollDegrees;
        camera.rollTarget = pose.rollDegrees;
        camera.yaw = pose.yawDegrees;
        camera.pitch = pose.pitchDegrees;
        camera.aspectRatio = static_cast<float>(frameWidth) / static_cast<float>(frameHeight);
    }

    // The level's visibility pass and both draw passes into a small viewport, read back as RGBA.
    std::vector<uint8_t> renderLevel(bool culling) {
        frameState.frustumCulling = culling;
        glViewport(0, 0, frameWidth, frameHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game->level->update(0.0);
        game->level->render(0);
        game->level->render(1);
        std::vector<uint8_t> pixels(4 * pixelCount);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    void expectCullingChangesNoPixel(const std::vector<Pose>& poses) {
        frameState.deltaT = 0.0;  // texture animations stand still between the two frames
        for (const Pose& pose : poses) {
            placeCamera(pose);
            const std::vector<uint8_t> everything = renderLevel(false);
            const std::vector<uint8_t> culled = renderLevel(true);
            // A frame of nothing would match anything: the walls must fill most of it.
            ASSERT_GT(litPixels(everything), pixelCount / 2) << pose.describe();
            EXPECT_EQ(differingPixels(everything, culled), 0u) << pose.describe();
            ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << pose.describe();
        }
    }

    std::unique_ptr<Game> game;
};

TEST_F(CullingRenderTest, CullingLeavesEveryFrameAsItWas) { expectCullingChangesNoPixel(poseTable()); }

TEST_F(CullingRenderTest, CullingLeavesEveryFrameAsItWasWithTheDoorsOpen) {
    std::vector<MeshSceneObject*> doors;
    findDoors(*game->level->scene, game->level->separationDoor->mesh, doors);
    ASSERT_EQ(doors.size(), 2u);
    for (MeshSceneObject* door : doors) {
        door->animationTransform = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 4.0f, 0.0f));
        door->updateWorldTransform();
    }
    expectCullingChangesNoPixel(doorwayPoses());
    // The scene update kept them open all along.
    for (const MeshSceneObject* door : doors) {
        EXPECT_EQ(door->animationTransform[3][1], 4.0f);
    }
}

}  // namespace
