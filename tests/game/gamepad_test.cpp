// The gamepad on a real game, fed through its one seam (Game::gamepadSource) as a pad would feed it:
// the connection notice, pausing when the pad goes, walking and looking with the sticks, the buttons
// in play and in the menu, the hints in the words of the device touched last, and level 1 played to
// its exit with the pad alone.
#include "GameTestWindow.h"
#include "playthrough_route.h"
#include "shown_picture.h"

#include "app/game/Game.h"
#include "app/menu/Menu.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "render/Flashlight.h"
#include "render/PngFile.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

class GamepadGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = startQuietGame();
        game->running = true;
        game->gamepadSource = [this] { return pad; };
        pad.name = "Test Pad";
    }

    void TearDown() override { endQuietGame(game); }

    // A fresh game and a fresh pad, not yet connected.
    void restart() {
        TearDown();
        pad = GamepadState{};
        SetUp();
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(frameSeconds));
        }
    }

    // One frame with `button` down, then one with it up.
    void click(int button) {
        pad.buttons[static_cast<size_t>(button)] = true;
        runFrames(1);
        pad.buttons[static_cast<size_t>(button)] = false;
        runFrames(1);
    }

    void lean(int axis, float value) { pad.axes[static_cast<size_t>(axis)] = value; }

    const char* notice() { return game->overlayFrame(gameTestWindow().framebufferSize()).notice; }

    std::unique_ptr<Game> game;
    GamepadState pad;
};

TEST_F(GamepadGameTest, ConnectingAPadSaysItsNameForTwoSeconds) {
    runFrames(3);
    EXPECT_EQ(notice(), nullptr);
    pad.connected = true;
    runFrames(1);
    ASSERT_NE(notice(), nullptr);
    EXPECT_STREQ(notice(), "Gamepad connected: Test Pad");
    EXPECT_EQ(game->notice.tone(), NoticeTone::Information);
    runFrames(110);
    EXPECT_NE(notice(), nullptr);
    runFrames(12);
    EXPECT_EQ(notice(), nullptr);
    // A pad that stays connected is not announced again.
    runFrames(30);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(GamepadGameTest, LosingThePadWhilePlayingPausesAndNothingElseDoes) {
    pad.connected = true;
    runFrames(3);
    pad.connected = false;
    runFrames(1);
    EXPECT_EQ(game->flow, FlowState::Paused);
    EXPECT_EQ(game->menu.page(), MenuPage::Pause);
    // Back again and gone again while paused: the menu stays until the player resumes.
    pad.connected = true;
    runFrames(2);
    pad.connected = false;
    runFrames(2);
    EXPECT_EQ(game->flow, FlowState::Paused);
    sendInput(*game, keyEvent(GLFW_KEY_P, GLFW_PRESS));
    runFrames(2);
    EXPECT_EQ(game->flow, FlowState::Playing);
    // Never connected after that: nothing to lose.
    runFrames(5);
    EXPECT_EQ(game->flow, FlowState::Playing);
}

TEST_F(GamepadGameTest, TheLeftStickWalksAtTheSpeedItsLeanGives) {
    // Walks towards the entry door for half a second from the start with the pad connected.
    const auto walked = [this](const std::function<void()>& start) {
        restart();
        pad.connected = true;
        runFrames(3);
        const float from = currentCameraRef().position.z;
        start();
        runFrames(30);
        return currentCameraRef().position.z - from;
    };
    // Full tilt walks exactly as the walking key does; less, at its share of that.
    const float byKey = walked([this] { sendInput(*game, keyEvent(GLFW_KEY_W, GLFW_PRESS)); });
    sendInput(*game, keyEvent(GLFW_KEY_W, GLFW_RELEASE));
    EXPECT_GT(byKey, 2.0f);
    struct Case {
        float forwardAxis;   // GLFW's: up is negative
        float shareOfByKey;  // past the dead zone of 0.2
    };
    const Case cases[] = {{-1.0f, 1.0f}, {-0.6f, 0.5f}, {-0.15f, 0.0f}};
    for (const Case& c : cases) {
        const float byStick = walked([&] { lean(GLFW_GAMEPAD_AXIS_LEFT_Y, c.forwardAxis); });
        EXPECT_NEAR(byStick, c.shareOfByKey * byKey, 1e-3f) << c.forwardAxis;
    }
}

TEST_F(GamepadGameTest, TheRightStickTurnsAtTheLookSpeedAndInvertFlipsItsPitch) {
    struct Case {
        int axis;
        float value;
        float speed;
        bool inverted;
        float yawChange;
        float pitchChange;  // down
    };
    const Case cases[] = {
        {GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f, 120.0f, false, 60.0f, 0.0f},
        {GLFW_GAMEPAD_AXIS_RIGHT_X, -1.0f, 60.0f, true, -30.0f, 0.0f},
        {GLFW_GAMEPAD_AXIS_RIGHT_Y, -1.0f, 120.0f, false, 0.0f, -60.0f},
        {GLFW_GAMEPAD_AXIS_RIGHT_Y, -1.0f, 120.0f, true, 0.0f, 60.0f},
        {GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.1f, 120.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        restart();
        settings.padLookSpeedDegrees = c.speed;
        settings.invertPadLook = c.inverted;
        pad.connected = true;
        runFrames(3);
        const float yaw = currentCameraRef().yaw;
        const float pitch = currentCameraRef().pitch;
        lean(c.axis, c.value);
        runFrames(30);
        const float yawChange = std::remainder(currentCameraRef().yaw - yaw, 360.0f);
        EXPECT_NEAR(yawChange, c.yawChange, 0.01f) << c.axis << " " << c.value;
        EXPECT_NEAR(currentCameraRef().pitch - pitch, c.pitchChange, 0.01f) << c.axis << " " << c.value;
    }
}

TEST_F(GamepadGameTest, ButtonsActOnceAPressWhilePlaying) {
    pad.connected = true;
    runFrames(3);
    const bool lightBefore = game->level->flashlight->on;
    pad.buttons[GLFW_GAMEPAD_BUTTON_X] = true;
    runFrames(10);  // held: one press
    EXPECT_NE(game->level->flashlight->on, lightBefore);
    click(GLFW_GAMEPAD_BUTTON_X);
    EXPECT_NE(game->level->flashlight->on, lightBefore);
    pad.buttons[GLFW_GAMEPAD_BUTTON_X] = false;
    runFrames(1);
    click(GLFW_GAMEPAD_BUTTON_X);
    EXPECT_EQ(game->level->flashlight->on, lightBefore);

    const bool running = currentCameraRef().run;
    click(GLFW_GAMEPAD_BUTTON_LEFT_THUMB);
    EXPECT_NE(currentCameraRef().run, running);
    click(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    EXPECT_EQ(currentCameraRef().run, running);

    // Back shows the help panel, which then lists the pad's buttons.
    EXPECT_FALSE(frameState.showHelp);
    click(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_TRUE(frameState.showHelp);
    EXPECT_TRUE(game->overlayFrame(gameTestWindow().framebufferSize()).gamepadConnected);
    click(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_FALSE(frameState.showHelp);
}

TEST_F(GamepadGameTest, StartOpensTheMenuWhichTheDpadAndFaceButtonsDrive) {
    pad.connected = true;
    runFrames(3);
    click(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_EQ(game->flow, FlowState::Paused);
    click(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    click(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_EQ(game->menu.page(), MenuPage::Settings);
    click(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(game->menu.page(), MenuPage::Pause);
    EXPECT_EQ(game->menu.focusedItem(), 1u);
    click(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    click(GLFW_GAMEPAD_BUTTON_A);
    ASSERT_EQ(game->menu.page(), MenuPage::Controls);
    // A row waiting for its key takes no pad button as a key; B gives up the wait.
    click(GLFW_GAMEPAD_BUTTON_A);
    ASSERT_TRUE(game->menu.waitingForKey());
    click(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    click(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_TRUE(game->menu.waitingForKey());
    EXPECT_EQ(game->menu.focusedItem(), 0u);
    EXPECT_EQ(settings.keyBindings, defaultKeyBindings());
    click(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_FALSE(game->menu.waitingForKey());
    EXPECT_EQ(game->menu.page(), MenuPage::Controls);
    click(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(game->menu.page(), MenuPage::Pause);
    click(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_EQ(game->flow, FlowState::Playing);
    // And B on the first page resumes as Escape does.
    click(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_EQ(game->flow, FlowState::Paused);
    click(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(game->flow, FlowState::Playing);
    EXPECT_TRUE(game->menu.changedKeys().empty());
}

// The use hint and the help panel speak of what the player touched last. Walked up to the first
// door with the stick, the hint names the pad's use button and Back opens the pad's help; a key
// (F1, closing the help) turns the hint back to the key, a stick drifting inside its dead zone or a
// key let go does not turn it again, a button and a mouse button do. The two pictures are kept in
// test-output/hints/ for the README.
TEST_F(GamepadGameTest, TheHintsNameThePadsButtonsAfterAPadInputAndTheKeysAfterAKey) {
    const auto useHint = [this]() -> std::string {
        const char* hint = game->overlayFrame(gameTestWindow().framebufferSize()).useHint;
        return hint != nullptr ? hint : "";
    };
    const auto lastDevice = [this] {
        return game->overlayFrame(gameTestWindow().framebufferSize()).lastDevice;
    };
    // The hint's band below the crosshair (rows counted from the bottom, as GL reads them).
    const auto hintBand = [this](const char* name) {
        const FramebufferSize size = gameTestWindow().framebufferSize();
        const std::vector<unsigned char> shown = shownPicture(game->window->handle, size.width, size.height);
        EXPECT_EQ(shown.size(), static_cast<size_t>(size.width * size.height * 3));
        EXPECT_EQ(
            writePngFile(std::string("test-output/hints/") + name + ".png", size.width, size.height, shown),
            "");
        const size_t rowBytes = static_cast<size_t>(size.width) * 3;
        const size_t bottomRow = static_cast<size_t>(size.height) * 3 / 10;
        const size_t topRow = static_cast<size_t>(size.height) * 4 / 10;
        return std::vector<unsigned char>(shown.begin() + static_cast<std::ptrdiff_t>(bottomRow * rowBytes),
                                          shown.begin() + static_cast<std::ptrdiff_t>(topRow * rowBytes));
    };
    pad.connected = true;
    runFrames(3);
    EXPECT_EQ(lastDevice(), InputDevice::KeyboardAndMouse);
    lean(GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f);
    runFrames(90);
    lean(GLFW_GAMEPAD_AXIS_LEFT_Y, 0.0f);
    runFrames(70);  // the level card and the pad's notice are gone
    ASSERT_EQ(useHint(), "A: open the door");
    click(GLFW_GAMEPAD_BUTTON_BACK);
    ASSERT_TRUE(frameState.showHelp);
    EXPECT_EQ(lastDevice(), InputDevice::Gamepad);
    const std::vector<unsigned char> padHint = hintBand("pad");

    sendInput(*game, keyEvent(GLFW_KEY_F1, GLFW_PRESS));
    sendInput(*game, keyEvent(GLFW_KEY_F1, GLFW_RELEASE));
    runFrames(2);
    ASSERT_FALSE(frameState.showHelp);
    EXPECT_EQ(useHint(), "Space: open the door");
    EXPECT_EQ(lastDevice(), InputDevice::KeyboardAndMouse);
    EXPECT_NE(hintBand("keys"), padHint) << "the pad's hint and the key's look the same";

    lean(GLFW_GAMEPAD_AXIS_LEFT_X, 0.15f);
    lean(GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.1f);
    runFrames(5);
    EXPECT_EQ(useHint(), "Space: open the door") << "drift inside the dead zones";
    lean(GLFW_GAMEPAD_AXIS_LEFT_X, 0.0f);
    lean(GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.0f);
    click(GLFW_GAMEPAD_BUTTON_Y);
    EXPECT_EQ(useHint(), "A: open the door");
    sendInput(*game, keyEvent(GLFW_KEY_W, GLFW_RELEASE));
    runFrames(1);
    EXPECT_EQ(useHint(), "A: open the door") << "a key let go";
    InputEvent mouseButton;
    mouseButton.kind = InputKind::MouseButton;
    mouseButton.code = GLFW_MOUSE_BUTTON_LEFT;
    mouseButton.action = GLFW_PRESS;
    sendInput(*game, mouseButton);
    runFrames(1);
    EXPECT_EQ(useHint(), "Space: open the door");
}

TEST_F(GamepadGameTest, AnyButtonEndsTheEndCardAsAKeyDoes) {
    pad.connected = true;
    runFrames(3);
    game->handle(FlowEvent::LastLevelFinished);
    game->endCard.show(EndCard::Kind::Congratulations, 1.0);
    runFrames(2);
    ASSERT_TRUE(game->endCard.showing());
    pad.buttons[GLFW_GAMEPAD_BUTTON_Y] = true;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(game->runFrame(frameSeconds));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game Over\n");
    EXPECT_EQ(game->flow, FlowState::Over);
}

// The play-through route's key events as a pad's readings: a walking key held is its stick
// direction at full tilt, Space's press is A's, Tab's is B's.
struct PadRoute {
    std::set<int> heldKeys;
    size_t next = 0;

    GamepadState reading(int32_t level, int32_t frame) {
        GamepadState pad;
        pad.connected = true;
        pad.name = "Route Pad";
        const std::vector<RouteInput>& route = playthroughRoute();
        for (; next < route.size() && route[next].level == level && route[next].frame <= frame; ++next) {
            const RouteInput& input = route[next];
            if (input.key == GLFW_KEY_SPACE || input.key == GLFW_KEY_TAB) {
                pad.buttons[input.key == GLFW_KEY_SPACE ? GLFW_GAMEPAD_BUTTON_A : GLFW_GAMEPAD_BUTTON_B] =
                    input.action == GLFW_PRESS;
            } else if (input.action == GLFW_PRESS) {
                heldKeys.insert(input.key);
            } else {
                heldKeys.erase(input.key);
            }
        }
        const auto held = [this](int key) { return heldKeys.count(key) != 0 ? 1.0f : 0.0f; };
        pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = held(GLFW_KEY_D) - held(GLFW_KEY_A);
        pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = held(GLFW_KEY_S) - held(GLFW_KEY_W);
        return pad;
    }
};

TEST_F(GamepadGameTest, ThePadAlonePlaysLevelOneToItsExit) {
    // Drawn small: only where the player gets matters.
    ASSERT_TRUE(resizeTestWindow(320, 240));
    settings.debugMode = false;
    PadRoute route;
    int32_t frame = 0;
    game->gamepadSource = [&route, &frame] { return route.reading(1, frame); };
    testing::internal::CaptureStdout();
    game->running = false;
    game->mainLoop();  // only the loop's set-up: the captured, centred cursor
    game->running = true;
    bool keysHeld = false;
    for (; frame < 4000 && game->level->currentLevel == 1; ++frame) {
        if (!game->runFrame(routeFrameSeconds)) {
            break;
        }
        keysHeld = keysHeld || currentCameraRef().forwardInput != 0 || currentCameraRef().strafeInput != 0;
    }
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(resizeTestWindow(800, 600));
    EXPECT_FALSE(keysHeld);
    EXPECT_EQ(game->level->currentLevel, 2)
        << "stopped at frame " << frame << ", eye z " << currentCameraRef().position.z;
    EXPECT_NE(console.find("You finished the Level\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("can't determine which way to go"), std::string::npos) << console;
    EXPECT_EQ(game->flow, FlowState::Playing);
}

}  // namespace
