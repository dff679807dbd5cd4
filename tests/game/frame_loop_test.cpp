// The main loop's frame rules on a real game: the first two frames stand still, Escape ends the game
// with "Game Over" at the top of the next frame, and closing the window ends it without that line.
#include "GameTestWindow.h"

#include "app/Game.h"
#include "app/KeyCallback.h"
#include "app/Window.h"
#include "core/FrameState.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        settings.debugMode = true;
        settings.music = false;
        settings.soundfx = false;
        resetFrameState();
        testing::internal::CaptureStdout();
        game.reset(startGame(gameTestWindow()));
        testing::internal::GetCapturedStdout();
        game->running = true;
    }

    void TearDown() override {
        glfwSetWindowShouldClose(gameTestWindow().handle, GLFW_FALSE);
        testing::internal::CaptureStdout();
        game.reset();
        testing::internal::GetCapturedStdout();
    }

    // Runs one frame and returns whether the loop goes on, with what it printed.
    bool frame(std::string& printed) {
        testing::internal::CaptureStdout();
        const bool goesOn = game->runFrame(frameSeconds);
        printed = testing::internal::GetCapturedStdout();
        return goesOn;
    }

    std::unique_ptr<Game> game;
};

TEST_F(FrameLoopTest, FirstTwoFramesKeepTheFrameTimeAtZero) {
    std::string printed;
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(frame(printed));
        EXPECT_EQ(frameState.deltaT, 0.0) << "pass " << pass;
    }
    ASSERT_TRUE(frame(printed));
    EXPECT_DOUBLE_EQ(frameState.deltaT, frameSeconds);
}

TEST_F(FrameLoopTest, EscapeEndsWithGameOverAtTheNextFrame) {
    std::string printed;
    ASSERT_TRUE(frame(printed));
    keyCallback(gameTestWindow().handle, GLFW_KEY_ESCAPE, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(frame(printed));
    EXPECT_EQ(printed, "Game Over\n");
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsWithoutGameOver) {
    std::string printed;
    ASSERT_TRUE(frame(printed));
    glfwSetWindowShouldClose(gameTestWindow().handle, GLFW_TRUE);
    EXPECT_FALSE(frame(printed));
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(game->ended);
}

}  // namespace
