// Pausing on a real game: P, the Pause key and a lost focus stop everything that moves or counts
// down, over many simulated seconds, and the game goes on from where it stood.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "app/menu/Menu.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "physics/BulletPhysics.h"

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

// Everything a frame of play changes: the counters, the clocks, the eye and every body's place
// (the fans and doors are bodies moved by their animations).
struct WorldState {
    double air = 0.0;
    double energy = 0.0;
    double playedSeconds = 0.0;
    double levelCardAgeSeconds = 0.0;
    double levelSeconds = 0.0;  // the run clock's
    glm::vec3 eye{0.0f};
    std::vector<btTransform> bodies;
};

WorldState worldState(const Game& game) {
    WorldState state{game.player->air,
                     game.player->energy,
                     game.playedSeconds,
                     game.levelCardAgeSeconds,
                     game.runClock.levelSeconds(),
                     currentCameraRef().position,
                     {}};
    const btCollisionObjectArray& objects = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        state.bodies.push_back(objects[i]->getWorldTransform());
    }
    return state;
}

int bodiesMoved(const WorldState& before, const WorldState& after) {
    int moved = 0;
    for (size_t i = 0; i < before.bodies.size() && i < after.bodies.size(); ++i) {
        moved += before.bodies[i] == after.bodies[i] ? 0 : 1;
    }
    return moved;
}

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = startQuietGame();
        game->running = true;
        game->toggleFlashlight();
        runFrames(3);
    }

    void TearDown() override { endQuietGame(game); }

    void runFrames(int count, double seconds = frameSeconds) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(seconds));
        }
    }

    void press(int key) { sendInput(*game, keyEvent(key, GLFW_PRESS)); }

    std::unique_ptr<Game> game;
};

struct PauseCase {
    const char* name;
    int pauseKey;  // 0: the window loses the focus instead
    int resumeKey;
};

TEST_F(PauseTest, NothingMovesOrCountsDownWhilePausedAndPlayGoesOnAfter) {
    settings.debugMode = false;
    settings.pauseOnFocusLoss = true;
    const PauseCase cases[] = {
        {"P", GLFW_KEY_P, GLFW_KEY_P},
        {"the Pause key", GLFW_KEY_PAUSE, GLFW_KEY_PAUSE},
        {"focus lost, Escape", 0, GLFW_KEY_ESCAPE},
    };
    for (const PauseCase& c : cases) {
        // Walking forward when the pause comes: the key's release is never seen by the game.
        sendInput(*game, keyEvent(GLFW_KEY_W, GLFW_PRESS));
        runFrames(30);
        if (c.pauseKey != 0) {
            press(c.pauseKey);
        } else {
            game->input.push(focusEvent(false));
            runFrames(1);
            game->input.push(focusEvent(true));
        }
        ASSERT_EQ(game->flow, FlowState::Paused) << c.name;
        const WorldState paused = worldState(*game);
        // A minute, in whole-second frames.
        runFrames(60, 1.0);
        const WorldState later = worldState(*game);
        EXPECT_EQ(later.air, paused.air) << c.name;
        EXPECT_EQ(later.energy, paused.energy) << c.name;
        EXPECT_EQ(later.playedSeconds, paused.playedSeconds) << c.name;
        EXPECT_EQ(later.levelCardAgeSeconds, paused.levelCardAgeSeconds) << c.name;
        EXPECT_EQ(later.levelSeconds, paused.levelSeconds) << c.name;
        EXPECT_EQ(later.eye, paused.eye) << c.name;
        EXPECT_EQ(bodiesMoved(paused, later), 0) << c.name;

        press(c.resumeKey);
        ASSERT_EQ(game->flow, FlowState::Playing) << c.name;
        runFrames(60);
        const WorldState resumed = worldState(*game);
        EXPECT_NEAR(paused.air - resumed.air, 1.0, 0.05) << c.name;
        EXPECT_GT(resumed.playedSeconds, paused.playedSeconds) << c.name;
        EXPECT_NEAR(resumed.levelSeconds - paused.levelSeconds, 1.0, 0.05) << c.name;
        EXPECT_GT(bodiesMoved(paused, resumed), 0) << c.name;
        // The walk held when the game paused ended with the pause (the eye follows its body a
        // frame late, so one step of it shows).
        EXPECT_NEAR(resumed.eye.z, later.eye.z, 0.1f) << c.name;
    }
}

TEST_F(PauseTest, WithoutPauseOnFocusLossTheWorldGoesOnBehindAnotherWindow) {
    settings.pauseOnFocusLoss = false;
    game->input.push(focusEvent(false));
    const WorldState before = worldState(*game);
    runFrames(60);
    game->input.push(focusEvent(true));
    EXPECT_EQ(game->flow, FlowState::Playing);
    EXPECT_GT(worldState(*game).playedSeconds, before.playedSeconds);
}

TEST_F(PauseTest, AFocusLostAndRegainedWithinOnePollDoesNotPause) {
    settings.pauseOnFocusLoss = true;
    game->input.push(focusEvent(false));
    game->input.push(focusEvent(true));
    runFrames(1);
    EXPECT_EQ(game->flow, FlowState::Playing);
}

TEST_F(PauseTest, TheFirstFrameAfterAPauseStandsStill) {
    press(GLFW_KEY_P);
    runFrames(5);
    press(GLFW_KEY_P);
    ASSERT_TRUE(game->runFrame(frameSeconds));
    EXPECT_EQ(frameState.deltaT, 0.0);
    ASSERT_TRUE(game->runFrame(frameSeconds));
    EXPECT_DOUBLE_EQ(frameState.deltaT, frameSeconds);
}

TEST_F(PauseTest, ALevelChangeAskedForAsTheGamePausedWaitsForTheResume) {
    frameState.nextLevelRequested = true;
    press(GLFW_KEY_P);
    runFrames(10);
    EXPECT_EQ(game->level->currentLevel, 1);
    press(GLFW_KEY_P);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(game->runFrame(frameSeconds));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->level->currentLevel, 2);
}

TEST_F(PauseTest, EscapeGoesBackThroughTheMenuAndOnlyQuitsWhilePlaying) {
    press(GLFW_KEY_P);
    press(GLFW_KEY_DOWN);
    press(GLFW_KEY_ENTER);
    ASSERT_EQ(game->menu.page(), MenuPage::Settings);
    press(GLFW_KEY_ESCAPE);
    sendInput(*game, keyEvent(GLFW_KEY_ESCAPE, GLFW_RELEASE));
    EXPECT_EQ(game->menu.page(), MenuPage::Pause);
    EXPECT_EQ(game->flow, FlowState::Paused);
    // From the top page Escape closes the menu; its release does not quit the game it resumed.
    press(GLFW_KEY_ESCAPE);
    sendInput(*game, keyEvent(GLFW_KEY_ESCAPE, GLFW_RELEASE));
    EXPECT_EQ(game->flow, FlowState::Playing);
    press(GLFW_KEY_ESCAPE);
    EXPECT_EQ(game->flow, FlowState::Over);
}

TEST_F(PauseTest, TheMenusQuitEndsTheGameAsEscapeDoes) {
    press(GLFW_KEY_P);
    for (int key :
         {GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_ENTER}) {
        press(key);
    }
    ASSERT_EQ(game->flow, FlowState::Over);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(game->runFrame(frameSeconds));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Game Over\n");
}

TEST_F(PauseTest, TheAccessibilityPageSetsTheTextSizeAndHoldingToRunAtOnce) {
    const Settings kept = settings;
    press(GLFW_KEY_3);  // switched to running
    ASSERT_TRUE(currentCameraRef().run);
    press(GLFW_KEY_P);
    for (int key : {GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_ENTER, GLFW_KEY_RIGHT, GLFW_KEY_DOWN,
                    GLFW_KEY_ENTER}) {
        press(key);
    }
    EXPECT_EQ(game->menu.page(), MenuPage::Accessibility);
    EXPECT_FLOAT_EQ(settings.textScale, 1.25f);
    EXPECT_FLOAT_EQ(game->menu.layoutTextScale(), 1.25f);
    EXPECT_TRUE(settings.holdToRun);
    // Running is now the run key held, and no key is: the player walks.
    EXPECT_FALSE(currentCameraRef().run);

    press(GLFW_KEY_P);
    runFrames(1);
    press(GLFW_KEY_3);
    EXPECT_TRUE(currentCameraRef().run);
    // Paused while held, the key's release is never seen: the pause lets go of it.
    press(GLFW_KEY_P);
    EXPECT_FALSE(currentCameraRef().run);
    sendInput(*game, keyEvent(GLFW_KEY_3, GLFW_RELEASE));
    press(GLFW_KEY_P);
    runFrames(1);
    EXPECT_FALSE(currentCameraRef().run);
    settings = kept;
}

TEST_F(PauseTest, AFieldOfViewChangedInTheMenuIsSeenAtOnceAndASaveThatFailsIsSaid) {
    press(GLFW_KEY_P);
    press(GLFW_KEY_DOWN);
    press(GLFW_KEY_ENTER);
    for (int i = 0; i < 5; ++i) {
        press(GLFW_KEY_DOWN);
    }
    press(GLFW_KEY_RIGHT);
    EXPECT_FLOAT_EQ(settings.fieldOfViewDegrees, 55.0f);
    EXPECT_FLOAT_EQ(currentCameraRef().fieldOfView, 55.0f);
    // The whole-game tests read no settings file, so there is none to write: the window and
    // standard error say so, and the new value holds.
    testing::internal::CaptureStderr();
    press(GLFW_KEY_P);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("Settings not saved: ", 0), 0u) << said;
    EXPECT_EQ(game->notice.text().rfind("Settings not saved", 0), 0u) << game->notice.text();
    runFrames(2);
    EXPECT_FLOAT_EQ(currentCameraRef().fieldOfView, 55.0f);
}

TEST_F(PauseTest, AWindowClosedOverTheMenuStillSavesItsChanges) {
    press(GLFW_KEY_P);
    press(GLFW_KEY_DOWN);
    press(GLFW_KEY_ENTER);
    press(GLFW_KEY_LEFT);
    glfwSetWindowShouldClose(gameTestWindow().handle, GLFW_TRUE);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game->runFrame(frameSeconds));
    glfwSetWindowShouldClose(gameTestWindow().handle, GLFW_FALSE);
    // There is no settings file in these tests, so the save is tried and said to fail.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("Settings not saved: ", 0), 0u) << said;
}

}  // namespace
