// Captions in a real game with its own sounds, played into OpenAL Soft's null output: each shows
// with its side while its sound plays and goes when the sound is over; with the setting off none show.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

class CaptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        useQuietGameSettings();
        settings.soundfx = true;
        settings.captions = true;
        testing::internal::CaptureStdout();
        game.reset(startGame(gameTestWindow()));
        testing::internal::GetCapturedStdout();
        game->running = true;
    }

    void TearDown() override { endQuietGame(game); }

    // What the captions show in this frame; "" when nothing.
    std::string shown() {
        const OverlayFrame frame = game->overlayFrame(gameTestWindow().framebufferSize());
        return frame.captions != nullptr ? frame.captions : "";
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(frameSeconds));
        }
    }

    // Plays on in real time until the captions are gone; a few seconds at most keep a fault from hanging.
    void playUntilNoCaptions() {
        for (int wait = 0; wait < 500 && !shown().empty(); ++wait) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void press(int key) { sendInput(*game, keyEvent(key, GLFW_PRESS)); }
    void release(int key) { sendInput(*game, keyEvent(key, GLFW_RELEASE)); }

    std::unique_ptr<Game> game;
};

TEST_F(CaptionsTest, TheDoorAndFlashlightSoundsAreCaptionedWhileHeard) {
    ASSERT_NE(game->soundEngine, nullptr);
    // The start-up door sound is no door's in particular.
    EXPECT_EQ(shown(), "[Door opening]");
    playUntilNoCaptions();
    EXPECT_EQ(shown(), "");

    // Up to the first door and open it; its sound lasts 1.5 s.
    press(GLFW_KEY_W);
    runFrames(24);
    release(GLFW_KEY_W);
    runFrames(6);
    press(GLFW_KEY_SPACE);
    EXPECT_EQ(shown(), "[Door opening] (ahead)");
    // Turned to +x, the door at +z is on the right.
    currentCameraRef().yaw = 90.0f;
    EXPECT_EQ(shown(), "[Door opening] (right)");
    currentCameraRef().yaw = 180.0f;
    // The click is short: read at once.
    press(GLFW_KEY_F);
    EXPECT_EQ(shown(), "[Door opening] (ahead)\n[Flashlight click]");

    settings.captions = false;
    EXPECT_EQ(shown(), "");
    settings.captions = true;
    playUntilNoCaptions();
    EXPECT_EQ(shown(), "");
}

}  // namespace
