// A real game in the test window follows a resize: the viewport and both cameras take the new
// framebuffer size in the next frame, the view does not turn and the GL reports no error. The
// look settings reach the cameras.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

class WindowResizeTest : public ::testing::Test {
protected:
    void SetUp() override { useQuietGameSettings(); }

    void TearDown() override {
        glfwSetInputMode(gameTestWindow().handle, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        endQuietGame(game);
        EXPECT_TRUE(resizeTestWindow(800, 600));
        settings = Settings{};
    }

    void start() {
        testing::internal::CaptureStdout();
        game.reset(startGame(gameTestWindow()));
        testing::internal::GetCapturedStdout();
        game->running = true;
    }

    // The loop's set-up alone, as the game does it before the first frame: the cursor captured for
    // mouse look and put at the window centre.
    void captureCursor() {
        game->running = false;
        game->mainLoop();
        game->running = true;
    }

    void frame() {
        testing::internal::CaptureStdout();
        ASSERT_TRUE(game->runFrame(frameSeconds));
        testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<Game> game;
};

TEST_F(WindowResizeTest, ViewportAndProjectionFollowWithoutTurningTheView) {
    start();
    // The first frame puts the cursor at the window centre, wherever the pointer was.
    frame();
    frame();
    const float yaw = currentCameraRef().yaw;
    const float pitch = currentCameraRef().pitch;
    ASSERT_TRUE(resizeTestWindow(1000, 500));
    glGetError();

    frame();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 1000);
    EXPECT_EQ(viewport[3], 500);
    for (Camera* camera : cameraList) {
        EXPECT_EQ(camera->aspectRatio, 2.0f);
    }
    EXPECT_EQ(currentCameraRef().yaw, yaw);
    EXPECT_EQ(currentCameraRef().pitch, pitch);
    EXPECT_GT(frameState.drawnObjects, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowResizeTest, ShrinkingAndRestoringTheWindowDoesNotTurnTheView) {
    struct ShrinkCase {
        int width;
        int height;
    };
    // 1x1 is what a minimise can leave; a shrunk window pulls the captured pointer in with it.
    const ShrinkCase cases[] = {{120, 90}, {1, 1}};
    bool first = true;
    for (const ShrinkCase& c : cases) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        start();
        captureCursor();
        frame();
        frame();
        const float yaw = currentCameraRef().yaw;
        const float pitch = currentCameraRef().pitch;
        ASSERT_TRUE(resizeTestWindow(c.width, c.height));
        frame();
        frame();
        ASSERT_TRUE(resizeTestWindow(800, 600));
        frame();
        frame();
        EXPECT_EQ(currentCameraRef().yaw, yaw) << c.width << "x" << c.height;
        EXPECT_EQ(currentCameraRef().pitch, pitch) << c.width << "x" << c.height;
    }
}

TEST_F(WindowResizeTest, FieldOfViewSettingReachesBothCameras) {
    settings.fieldOfViewDegrees = 72.5f;
    start();
    frame();
    ASSERT_EQ(cameraList.size(), 2u);
    for (Camera* camera : cameraList) {
        EXPECT_EQ(camera->fieldOfView, 72.5f);
        EXPECT_EQ(camera->aspectRatio, 4.0f / 3.0f);
    }
}

}  // namespace
