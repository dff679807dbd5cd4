// The pause menu's input faults found by playing, each on a real game: a key's repeats after the
// menu closed, a resume with the pad while the window has no focus, mouse look without the focus, a
// key held through a pause, and the keys a failed save changed.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

class MenuInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        kept = settings;
        game = startQuietGame();
        game->running = true;
        game->gamepadSource = [this] { return pad; };
        runFrames(3);
    }

    void TearDown() override {
        endQuietGame(game);
        settings = kept;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(frameSeconds));
        }
    }

    void send(int key, int action) { sendInput(*game, keyEvent(key, action)); }
    void press(int key) { send(key, GLFW_PRESS); }

    Settings kept;
    std::unique_ptr<Game> game;
    GamepadState pad;
};

TEST_F(MenuInputTest, EscapeHeldPastTheKeyRepeatClosesTheMenuAndNeverQuits) {
    press(GLFW_KEY_P);
    ASSERT_EQ(game->flow, FlowState::Paused);
    press(GLFW_KEY_ESCAPE);
    ASSERT_EQ(game->flow, FlowState::Playing);
    for (int i = 0; i < 5; ++i) {
        send(GLFW_KEY_ESCAPE, GLFW_REPEAT);
    }
    send(GLFW_KEY_ESCAPE, GLFW_RELEASE);
    runFrames(2);
    EXPECT_EQ(game->flow, FlowState::Playing);
    press(GLFW_KEY_ESCAPE);
    EXPECT_EQ(game->flow, FlowState::Over);
}

TEST_F(MenuInputTest, APadResumeIsNotUndoneByTheFocusLostBeforeIt) {
    settings.pauseOnFocusLoss = true;
    pad.connected = true;
    runFrames(1);
    game->input.push(focusEvent(false));
    runFrames(1);
    ASSERT_EQ(game->flow, FlowState::Paused);
    pad.buttons[GLFW_GAMEPAD_BUTTON_START] = true;
    runFrames(1);
    pad.buttons[GLFW_GAMEPAD_BUTTON_START] = false;
    runFrames(10);
    EXPECT_EQ(game->flow, FlowState::Playing);
    // The next loss pauses again.
    game->input.push(focusEvent(true));
    game->input.push(focusEvent(false));
    runFrames(1);
    EXPECT_EQ(game->flow, FlowState::Paused);
}

TEST_F(MenuInputTest, MouseLookLeavesTheCursorOfAWindowWithoutFocusAlone) {
    settings.pauseOnFocusLoss = false;
    game->input.push(focusEvent(false));
    runFrames(1);
    const float yaw = currentCameraRef().yaw;
    const float pitch = currentCameraRef().pitch;
    glfwSetCursorPos(gameTestWindow().handle, 10.0, 10.0);
    runFrames(3);
    EXPECT_EQ(currentCameraRef().yaw, yaw);
    EXPECT_EQ(currentCameraRef().pitch, pitch);
}

TEST_F(MenuInputTest, AKeyHeldThroughAPauseDoesNotWalkAfterTheResume) {
    press(GLFW_KEY_W);
    runFrames(10);
    press(GLFW_KEY_P);
    press(GLFW_KEY_P);
    ASSERT_EQ(game->flow, FlowState::Playing);
    const float resumedAt = currentCameraRef().position.z;
    for (int i = 0; i < 30; ++i) {
        send(GLFW_KEY_W, GLFW_REPEAT);
        runFrames(1);
    }
    // The eye follows its body a frame late, so one step of the old walk may show.
    EXPECT_NEAR(currentCameraRef().position.z, resumedAt, 0.1f);
    send(GLFW_KEY_W, GLFW_RELEASE);
    press(GLFW_KEY_W);
    runFrames(30);
    EXPECT_GT(currentCameraRef().position.z - resumedAt, 1.0f);
}

TEST_F(MenuInputTest, TheKeysAFailedSaveChangedStayListedForTheNextSave) {
    press(GLFW_KEY_P);
    press(GLFW_KEY_DOWN);
    press(GLFW_KEY_ENTER);
    press(GLFW_KEY_LEFT);
    // These games read no settings file, so the save on resume fails.
    testing::internal::CaptureStderr();
    press(GLFW_KEY_P);
    testing::internal::GetCapturedStderr();
    runFrames(1);
    press(GLFW_KEY_P);
    EXPECT_EQ(game->menu.changedKeys(), std::vector<SettingId>{SettingId::MasterVolume});
    testing::internal::CaptureStderr();
    press(GLFW_KEY_P);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("Settings not saved: ", 0), 0u) << said;
}

}  // namespace
