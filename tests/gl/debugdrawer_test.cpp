/*
 * Tests of the Bullet debug drawer with one box in a collision world and one camera: key 1 toggles
 * the debug mode between 0 and 9, each physics debug step collects the box's edges as indexed line
 * vertices, drawLines draws what was collected through the current camera, and clearLines and the
 * destructor give back the GL buffers, vertex array and shader program. SetUp makes the fixture's
 * camera the only and current entry of the camera list; TearDown empties the list and destroys the
 * drawer that createDebugDrawer made.
 */
#include "PlayKeys.h"
#include "camera/CameraList.h"
#include "render/OpenGLDebugDrawer.h"
#include "render/Shader.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int frameWidth = 800;
constexpr int frameHeight = 600;

// A collision world holding one box, enough for Bullet's debug drawing.
struct BoxWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Half extents 1, 2 and 3 put every corner at (±1, ±2, ±3), which is what the edge test checks
    // each vertex against.
    btBoxShape box{btVector3(1.0f, 2.0f, 3.0f)};
    btCollisionObject object;
    BoxWorld() {
        object.setCollisionShape(&box);
        world.addCollisionObject(&object);
    }
    // Runs before any member is destroyed, so the world no longer refers to the object when both
    // go.
    ~BoxWorld() { world.removeCollisionObject(&object); }
};

// Takes a plain function pointer, which is why the key press below is a named function rather than
// a lambda.
std::string printedBy(void (*action)()) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

void pressKey1() { playKey(GLFW_KEY_1, GLFW_PRESS); }

class DebugDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        cameraList = {&camera};
        currentCamera = 0;
    }
    void TearDown() override {
        cameraList.clear();
        destroyDebugDrawer();
    }
    // Mode 9 is the value key 1 switches on; the announcement is captured so it is checked here
    // and stays out of the test's output.
    void switchOn(OpenGLDebugDrawer& drawer) {
        testing::internal::CaptureStdout();
        drawer.setDebugMode(9);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "setting debug mode9\n");
    }

    Camera camera;  // at the start position, looking along +z
    BoxWorld scene;
};

TEST_F(DebugDrawerTest, Key1SwitchesBetweenOffAndNineWithTwoLinesEach) {
    createDebugDrawer(scene.world);
    OpenGLDebugDrawer& drawer = *debugDrawer;
    EXPECT_EQ(printedBy(pressKey1), "starting Physics Debug Mode\nsetting debug mode9\n");
    EXPECT_EQ(drawer.getDebugMode(), 9);
    EXPECT_EQ(printedBy(pressKey1), "stopping Physics Debug Mode\nsetting debug mode0\n");
    EXPECT_EQ(drawer.getDebugMode(), 0);
}

TEST_F(DebugDrawerTest, EachFrameCollectsTheBoxEdgesAsPairsKeyedFromZero) {
    createDebugDrawer(scene.world);
    ASSERT_EQ(scene.world.getDebugDrawer(), debugDrawer);
    OpenGLDebugDrawer& drawer = *debugDrawer;

    // With mode 0 a step collects nothing, which shows collection depends on the mode and not on
    // the step alone.
    physicsDebugStep(scene.world);  // mode 0: nothing is collected
    EXPECT_EQ(drawer.vertexCount, 0);
    EXPECT_TRUE(drawer.lines.records.empty());

    switchOn(drawer);
    for (int frame = 0; frame < 2; ++frame) {
        physicsDebugStep(scene.world);
        // Twelve edges of two vertices each give 24; the same count on the second frame shows a
        // step starts the collection over instead of appending.
        ASSERT_EQ(drawer.vertexCount, 2 * 12) << frame;  // the twelve edges of the box
        std::vector<uint32_t> expectedKeys(static_cast<size_t>(drawer.vertexCount));
        std::iota(expectedKeys.begin(), expectedKeys.end(), 0u);
        // Keys 0 to 23 in order: every vertex gets its own index, none shared between edges, and
        // the count restarts at zero each frame.
        EXPECT_EQ(drawer.lines.indices, expectedKeys) << frame;
        ASSERT_EQ(drawer.lines.records.size(), expectedKeys.size()) << frame;
        for (const VertexRecord& record : drawer.lines.records) {
            EXPECT_NEAR(std::abs(record.position.x), 1.0f, 1e-4f);
            EXPECT_NEAR(std::abs(record.position.y), 2.0f, 1e-4f);
            EXPECT_NEAR(std::abs(record.position.z), 3.0f, 1e-4f);
            EXPECT_EQ(record.color, glm::vec3(0.0f));
        }
    }
}

TEST_F(DebugDrawerTest, OtherDebugOutputIsOnlyAnnounced) {
    OpenGLDebugDrawer drawer;
    const btVector3 point(0, 0, 0);
    testing::internal::CaptureStdout();
    // The four-argument drawLine, with two colours, is only announced and collects nothing, unlike
    // the three-argument form used elsewhere.
    drawer.drawLine(point, point, point, point);
    drawer.drawSphere(point, 1.0f, point);
    drawer.drawTriangle(point, point, point, point, 1.0f);
    drawer.drawContactPoint(point, point, 0.0f, 1, point);
    drawer.reportErrorWarning("ignored text");
    drawer.draw3dText(point, "ignored text");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "drawing line\ndrawing sphere\ndrawing triangle\ndrawing contact point\n"
              "reporting error\ndrawing 3d Text\n");
    EXPECT_EQ(drawer.vertexCount, 0);
}

TEST_F(DebugDrawerTest, DrawLinesDrawsWorldLinesThroughTheCurrentCamera) {
    OpenGLDebugDrawer drawer;
    // A horizontal segment at eye height 10 units ahead crosses the middle of the picture.
    drawer.drawLine(btVector3(-5.0f, -7.55f, 4.1f), btVector3(5.0f, -7.55f, 4.1f), btVector3(1, 1, 1));
    glViewport(0, 0, frameWidth, frameHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawer.drawLines();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Eleven rows centred on the picture's middle; one or two changed rows show a thin line
    // crossing there, more would mean a filled shape.
    const int band = 11;  // rows around the centre line
    std::vector<uint8_t> column(band * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(frameWidth / 2, frameHeight / 2 - band / 2, 1, band, GL_RGBA, GL_UNSIGNED_BYTE,
                 column.data());
    int lineRows = 0;  // rows that are no longer the cleared white
    for (int row = 0; row < band; ++row) {
        const uint8_t* p = &column[row * 4];
        lineRows += (p[0] < 200 || p[1] < 200 || p[2] < 200) ? 1 : 0;
    }
    EXPECT_GE(lineRows, 1);
    EXPECT_LE(lineRows, 2);  // a line, not a filled area

    std::vector<uint8_t> corner(4);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
    EXPECT_EQ(corner, (std::vector<uint8_t>{255, 255, 255, 255}));  // the rest stays as cleared
    // Black is put back as the clear colour so later tests clear as they expect.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(DebugDrawerTest, ClearLinesDeletesTheFrameBuffersAndStartsOver) {
    OpenGLDebugDrawer drawer;
    drawer.drawLine(btVector3(0, 0, 0), btVector3(1, 1, 1), btVector3(0, 0, 0));
    drawer.drawLines();
    // Names are kept before clearing because the drawer's own fields may no longer hold them
    // afterwards.
    const GLuint buffers[] = {drawer.positionBuffer, drawer.indexBuffer, drawer.colorBuffer};
    const GLuint vertexArray = drawer.vertexArray;
    for (GLuint buffer : buffers) {
        EXPECT_TRUE(glIsBuffer(buffer)) << buffer;
    }
    EXPECT_TRUE(glIsVertexArray(vertexArray));

    drawer.clearLines();
    for (GLuint buffer : buffers) {
        EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
    }
    EXPECT_FALSE(glIsVertexArray(vertexArray));
    EXPECT_EQ(drawer.vertexCount, 0);
    EXPECT_TRUE(drawer.lines.records.empty());
    EXPECT_TRUE(drawer.lines.indices.empty());

    drawer.drawLine(btVector3(2, 2, 2), btVector3(3, 3, 3), btVector3(0, 0, 0));
    // After clearing, the next line is indexed from zero again, as on a fresh drawer.
    EXPECT_EQ(drawer.lines.indices, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DebugDrawerTest, DestructorReleasesBuffersAndProgram) {
    auto drawer = std::make_unique<OpenGLDebugDrawer>();
    drawer->drawLine(btVector3(0, 0, 0), btVector3(1, 1, 1), btVector3(0, 0, 0));
    drawer->drawLines();
    const GLuint buffers[] = {drawer->positionBuffer, drawer->indexBuffer, drawer->colorBuffer};
    const GLuint vertexArray = drawer->vertexArray;
    const GLuint program = drawer->shader->program;
    glUseProgram(0);  // a deleted program that is still current lives on until it is replaced
    drawer.reset();
    for (GLuint buffer : buffers) {
        EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
    }
    EXPECT_FALSE(glIsVertexArray(vertexArray));
    // Only true after the program stopped being current, which the glUseProgram(0) above ensures.
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
