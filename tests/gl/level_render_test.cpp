/*
 * Renders the built level into the hidden test window and checks the results. It reads back shader
 * uniforms after each pass to confirm that camera and flashlight reach both programs. It reads
 * back whole frames to compare brightness, to see a door open, and to show that frustum culling
 * drops nothing visible. renderFrame sets up the draw state, runs pass 0 then pass 1, and returns
 * bottom-up RGB bytes that meanBrightness and largestDifference index directly. Some frames are
 * also written as PNG files under test-output for inspection.
 */
#include "level_test_support.h"

#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "render/Shader.h"
#include "scene/SceneObject.h"

#include <GL/glew.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using LevelRender = BuiltLevelTest;

const int frameWidth = 800;
const int frameHeight = 600;

// readUniforms fills these in, and operator== compares them field by field with exact equality.
struct ProgramUniforms {
    GLint bOn = -1;
    glm::vec4 lightpos{0.0f};
    glm::vec3 lightdir{0.0f};
    glm::vec3 camPosition{0.0f};
    glm::mat4 projection{0.0f};
    glm::mat4 view{0.0f};
    glm::mat4 skyboxProjection{0.0f};
    glm::mat4 skyboxView{0.0f};

    bool operator==(const ProgramUniforms& other) const {
        return bOn == other.bOn && lightpos == other.lightpos && lightdir == other.lightdir &&
               camPosition == other.camPosition && projection == other.projection && view == other.view &&
               skyboxProjection == other.skyboxProjection && skyboxView == other.skyboxView;
    }
};

// An ASSERT here only leaves this helper, so readUniforms carries on. The failure message names
// the missing uniform.
void readFloats(const Shader& shader, const char* name, float* target) {
    const GLint location = glGetUniformLocation(shader.program, name);
    ASSERT_NE(location, -1) << name;
    glGetUniformfv(shader.program, location, target);
}

ProgramUniforms readUniforms(const Level& level) {
    ProgramUniforms values;
    const Shader& simple = *level.simpleShader;
    // glGetUniform reads a program's stored value whether or not the program is current, so both
    // programs can be read after either pass.
    glGetUniformiv(simple.program, glGetUniformLocation(simple.program, "bOn"), &values.bOn);
    readFloats(simple, "lightpos", &values.lightpos[0]);
    readFloats(simple, "lightdir", &values.lightdir[0]);
    readFloats(simple, "camPosition", &values.camPosition[0]);
    readFloats(simple, "projectionMatrix", &values.projection[0][0]);
    readFloats(simple, "viewMatrix", &values.view[0][0]);
    readFloats(*level.skyboxShader, "projectionMatrix", &values.skyboxProjection[0][0]);
    readFloats(*level.skyboxShader, "viewMatrix", &values.skyboxView[0][0]);
    return values;
}

// Compares element by element within 1e-5, in glm's column-major order. The message gives
// column,row.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << column << "," << row;
        }
    }
}

// One frame the way the main loop draws the level, read back with row 0 at the bottom.
std::vector<uint8_t> renderFrame(Level& level) {
    // Blending for the transparent pass, depth test and face culling are switched on here and off
    // again at the end, so later tests start without them.
    glViewport(0, 0, frameWidth, frameHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    level.render(0);
    level.render(1);
    std::vector<uint8_t> pixels(frameWidth * frameHeight * 3);
    // Pack alignment 1 keeps the rows tightly packed, so the buffer holds exactly width * height *
    // 3 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return pixels;
}

void savePng(const std::string& path, std::vector<uint8_t>& pixels) {
    // Creates the output folder first. IL_FILE_OVERWRITE lets a repeated run replace an earlier
    // picture instead of failing to save.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ilInit();
    const ILuint image = ilGenImage();
    ilBindImage(image);
    ilTexImage(frameWidth, frameHeight, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, pixels.data());
    ilEnable(IL_FILE_OVERWRITE);
    EXPECT_TRUE(ilSaveImage(path.c_str())) << path;
    ilDeleteImage(image);
}

// Averages each pixel's three channels over a rectangle counted from the bottom-left, as
// glReadPixels stores rows. For example, the start view's centre box has left 360, bottom 260 and
// size 80 by 80. The rectangle must lie inside the frame.
double meanBrightness(const std::vector<uint8_t>& pixels, int left, int bottom, int width, int height) {
    double sum = 0.0;
    for (int y = bottom; y < bottom + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const uint8_t* pixel = &pixels[(y * frameWidth + x) * 3];
            sum += (pixel[0] + pixel[1] + pixel[2]) / 3.0;
        }
    }
    return sum / (width * height);
}

TEST_F(LevelRender, UniformsFollowTheCameraAndTheFlashlightInBothPasses) {
    rebuild(1);
    playerCamera.position = glm::vec3(1.0f, -7.0f, 12.0f);
    playerCamera.yaw = 150.0f;
    playerCamera.pitch = 20.0f;
    playerCamera.roll = 45.0f;
    // update hands the camera to the level before rendering. The uniforms are read after each pass
    // to show that the second pass leaves them as the first set them.
    level->update(0.0);
    level->render(0);
    const ProgramUniforms opaque = readUniforms(*level);
    level->render(1);
    const ProgramUniforms transparent = readUniforms(*level);
    EXPECT_TRUE(opaque == transparent);

    EXPECT_EQ(opaque.bOn, 1);
    EXPECT_EQ(opaque.lightpos, glm::vec4(1.0f, -7.0f, 12.0f, 1.0f));
    EXPECT_EQ(opaque.camPosition, playerCamera.position);
    EXPECT_NEAR(glm::length(opaque.lightdir), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(opaque.lightdir, playerCamera.viewDirection()), 0.0f, 1e-6f);
    // The camera defaults: 50 degrees, aspect 4/3, near 0.01, far 300.
    glm::mat4 projection(0.0f);
    // Worked from those defaults: 1/tan(25°) = 2.1445, and divided by 4/3 that gives 1.6084. Then
    // (300 + 0.01)/(0.01 − 300) = −1.0000667, and 2·300·0.01/(0.01 − 300) = −0.0200007.
    projection[0][0] = 1.6083802f;
    projection[1][1] = 2.1445069f;
    projection[2][2] = -1.0000668f;
    projection[2][3] = -1.0f;
    projection[3][2] = -0.020000668f;
    expectMatrixNear(opaque.projection, projection);
    expectMatrixNear(opaque.view, playerCamera.viewMatrix());
    EXPECT_EQ(opaque.skyboxProjection, opaque.projection);
    EXPECT_EQ(opaque.skyboxView, opaque.view);
}

TEST_F(LevelRender, SwitchedOffLightAndFreeCameraReachTheNextRender) {
    rebuild(1);
    level->flashlight->on = 0;
    freeCamera.position = glm::vec3(0.0f, 5.0f, 30.0f);
    freeCamera.yaw = 90.0f;
    // Index 1 of cameraList is the free camera, so the level must take both view and light from
    // it.
    currentCamera = 1;
    level->update(0.0);
    level->render(0);
    const ProgramUniforms values = readUniforms(*level);
    EXPECT_EQ(values.bOn, 0);
    EXPECT_EQ(values.lightpos, glm::vec4(0.0f, 5.0f, 30.0f, 1.0f));
    EXPECT_EQ(values.camPosition, freeCamera.position);
    EXPECT_NEAR(glm::distance(values.lightdir, freeCamera.viewDirection()), 0.0f, 1e-6f);
    expectMatrixNear(values.view, freeCamera.viewMatrix());
}

TEST_F(LevelRender, StartViewShowsTheLitDoorInTheTunnel) {
    rebuild(1);
    level->update(0.0);
    std::vector<uint8_t> pixels = renderFrame(*level);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    savePng("test-output/level/level1_start.png", pixels);
    // The door fills the middle of the view and the flashlight cone is centred on it.
    const double centre = meanBrightness(pixels, frameWidth / 2 - 40, frameHeight / 2 - 40, 80, 80);
    const double corner = meanBrightness(pixels, 0, 0, 80, 80);
    EXPECT_GT(centre, 30.0);
    EXPECT_GT(centre, corner);
}

TEST_F(LevelRender, OpenedDoorRevealsTheCorridor) {
    rebuild(1);
    level->update(0.0);
    const std::vector<uint8_t> closed = renderFrame(*level);
    // The door with ID 10112 is opened by setting triggered, and four one-second updates let it
    // move before the second frame.
    for (MeshSceneObject* door : meshObjectsBelow(*level->scene)) {
        if (door->id == 10112) {
            door->triggered = true;
        }
    }
    for (int second = 0; second < 4; ++second) {
        level->update(1.0);
    }
    std::vector<uint8_t> open = renderFrame(*level);
    savePng("test-output/level/level1_door_open.png", open);
    EXPECT_NE(open, closed);
}

// Returns the first mesh object below the scene that carries the ID, or nullptr.
MeshSceneObject* objectWithId(const Level& level, int32_t id) {
    for (MeshSceneObject* object : meshObjectsBelow(*level.scene)) {
        if (object->id == id) {
            return object;
        }
    }
    return nullptr;
}

bool drawnThisFrame(const Level& level, const MeshSceneObject* object) {
    // Looks the object up in both of the view's draw lists, opaque and transparent.
    const std::vector<const MeshSceneObject*> opaque = level.view.drawList().opaqueInOrder();
    const std::vector<MeshSceneObject*>& transparent = level.view.drawList().transparentInOrder();
    return std::find(opaque.begin(), opaque.end(), object) != opaque.end() ||
           std::find(transparent.begin(), transparent.end(), object) != transparent.end();
}

// Largest per-byte difference. Both buffers come from renderFrame, so they have the same size.
int largestDifference(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second) {
    int largest = 0;
    for (size_t index = 0; index < first.size(); ++index) {
        largest = std::max(largest, std::abs(first[index] - second[index]));
    }
    return largest;
}

// The same frame with culling on and off (F8): what culling leaves out must not be missed.
std::vector<uint8_t> expectSamePictureWithoutCulling(Level& level, const char* situation) {
    level.update(0.0);
    const std::vector<uint8_t> culled = renderFrame(level);
    frameState.frustumCulling = false;
    level.update(0.0);
    const std::vector<uint8_t> everything = renderFrame(level);
    frameState.frustumCulling = true;
    // The third update runs with culling back on, so the view the following checks inspect matches
    // the culled frame.
    level.update(0.0);
    // Each byte may differ by up to 2 between the culled and unculled frames.
    EXPECT_LE(largestDifference(culled, everything), 2) << situation;
    return culled;
}

TEST_F(LevelRender, ClosedDoorHidesTheCorridorBehindItAndTheOpenedOneShowsIt) {
    rebuild(1);
    // These are the first corridor section, a window pane and the level-one door, the three
    // objects whose culling is checked below.
    const MeshSceneObject* section = objectWithId(*level, 10141);
    const MeshSceneObject* pane = objectWithId(*level, 10132);
    MeshSceneObject* door = objectWithId(*level, 10112);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(door, nullptr);

    expectSamePictureWithoutCulling(*level, "door closed");
    EXPECT_FALSE(drawnThisFrame(*level, section));
    EXPECT_FALSE(drawnThisFrame(*level, pane));
    EXPECT_TRUE(drawnThisFrame(*level, door));
    // drawnObjects counts what a render draws, so it is zeroed before pass 0 alone. The open-door
    // count must come out higher.
    frameState.drawnObjects = 0;
    level->render(0);
    const int32_t drawnBehindClosedDoor = frameState.drawnObjects;

    door->triggered = true;
    for (int second = 0; second < 4; ++second) {
        level->update(1.0);
    }
    std::vector<uint8_t> open = expectSamePictureWithoutCulling(*level, "door open");
    savePng("test-output/level/level1_culled_door_open.png", open);
    EXPECT_TRUE(drawnThisFrame(*level, section));
    frameState.drawnObjects = 0;
    level->render(0);
    EXPECT_GT(frameState.drawnObjects, drawnBehindClosedDoor);

    // Under the windows, looking up at either side: the sky shows only through the panes.
    bool skySeen = false;
    // Four views from under the windows, each also compared with its unculled picture. At least
    // one must draw the pane together with the skybox.
    for (float pitch : {-40.0f, 40.0f}) {
        playerCamera.position = glm::vec3(0.0f, -7.55f, 25.0f);
        playerCamera.pitch = pitch;
        for (float yaw : {120.0f, 240.0f}) {
            playerCamera.yaw = yaw;
            expectSamePictureWithoutCulling(*level, "under the windows");
            skySeen = skySeen || (drawnThisFrame(*level, pane) && level->view.skyboxDrawn());
        }
    }
    EXPECT_TRUE(skySeen);

    // At the end of the exit tunnel the sky shows through its outer mouth, not through a pane.
    playerCamera.position = glm::vec3(0.0f, -7.55f, 66.0f);
    playerCamera.pitch = 0.0f;
    playerCamera.yaw = 180.0f;
    expectSamePictureWithoutCulling(*level, "in the exit tunnel");
    // Looking out of the exit tunnel, the skybox must be drawn while the pane is not.
    EXPECT_FALSE(drawnThisFrame(*level, pane));
    EXPECT_TRUE(level->view.skyboxDrawn());
}

}  // namespace
