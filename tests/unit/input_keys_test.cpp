/*
 * Drives the key handler playKey with GLFW key codes and actions, and checks what reaches the
 * cameras, the free camera's movementActions, ambientFloor and standard output. It then checks the
 * pure key table keyCommand, with and without modifiers, against settings.keyBindings. The fixture
 * points the first of two cameras at a bare Bullet sphere, so walking input shows up as that
 * body's linear velocity. cameraList, currentCamera, ambientFloor and settings are shared state
 * outside the fixture. SetUp and TearDown put back the cameras, held walks and ambient floor, and
 * the tests that change settings copy it first and assign it back at the end.
 */
#include "PlayKeys.h"
#include "app/input/KeyCommands.h"
#include "app/input/MovementActions.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/PlayerActions.h"
#include "core/Settings.h"
#include "render/Material.h"

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Each helper sends one event for a key with a single GLFW action, so a test reads as the sequence
// of presses, repeats and releases a player would make.
void press(int key) { playKey(key, GLFW_PRESS); }
void repeat(int key) { playKey(key, GLFW_REPEAT); }
void release(int key) { playKey(key, GLFW_RELEASE); }

// The player camera's body without a world: enough for the walking velocity.
struct SphereBody {
    // Declared before body so that it is built first and destroyed after the body, which holds a
    // pointer to this shape.
    btSphereShape shape{1.0f};
    // Mass 1 with no motion state. The body is in no world, so nothing steps it, and the velocity
    // the walking code sets stays put for bodySpeed to read.
    std::unique_ptr<btRigidBody> body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &shape));
};

// Each test gets its own player and free camera. playKey reaches them only through the shared
// cameraList, which SetUp fills and TearDown clears, so no pointer to a destroyed fixture is left
// behind after a test.
class PlayKeysTest : public ::testing::Test {
protected:
    // Tests with case tables call this again at the start of each case, so it must bring the
    // shared state back to a test's starting point on its own, without relying on a fresh fixture.
    void SetUp() override {
        player.body = sphere.body.get();
        player.moveAlongView = false;
        // Index 0 is the player and 1 the free camera; currentCamera picks between them, and each
        // F6 press moves to the other.
        cameraList = {&player, &freeCamera};
        currentCamera = 0;
        // Clears the record of held walking keys, so a key still down from an earlier test or case
        // is not taken as held here.
        forgetHeldWalks();
        ambientFloor = 0.1f;
        // 0.1 is the start value that the Page Up and Page Down tests count their steps from.
        resetFrameState();
    }
    // Needed because the cameras listed in cameraList die with the fixture; the case loops below
    // also call it between cases.
    void TearDown() override {
        cameraList.clear();
        currentCamera = 0;
        forgetHeldWalks();
        ambientFloor = 0.1f;
    }
    // Length of the body's linear velocity: 5 while walking, 10 while running and 0 with no
    // walking input, as the tests below expect.
    float bodySpeed() const { return sphere.body->getLinearVelocity().length(); }

    SphereBody sphere;
    Camera player;
    Camera freeCamera;
};

// Only the press changes forwardInput. The two repeats must leave it at 1 and the speed at 5, and
// a single release brings both back to 0.
TEST_F(PlayKeysTest, WalkingKeyHeldWithRepeatsCountsOnce) {
    press(GLFW_KEY_W);
    repeat(GLFW_KEY_W);
    repeat(GLFW_KEY_W);
    EXPECT_EQ(player.forwardInput, 1);
    EXPECT_FLOAT_EQ(bodySpeed(), 5.0f);
    release(GLFW_KEY_W);
    EXPECT_EQ(player.forwardInput, 0);
    EXPECT_EQ(bodySpeed(), 0.0f);
}

// Forward and backward add into forwardInput as +1 and -1, so with both held it is 0 and the body
// stands. Letting go of S leaves W's +1.
TEST_F(PlayKeysTest, ForwardAndBackwardTogetherStandStill) {
    press(GLFW_KEY_W);
    press(GLFW_KEY_S);
    EXPECT_EQ(player.forwardInput, 0);
    EXPECT_EQ(bodySpeed(), 0.0f);
    release(GLFW_KEY_S);
    EXPECT_EQ(player.forwardInput, 1);
    EXPECT_FLOAT_EQ(bodySpeed(), 5.0f);
}

// Key 3 flips run. Releasing A and pressing it again makes a fresh velocity update, and that
// update is where the running speed of 10 shows.
TEST_F(PlayKeysTest, StrafeKeysAndRunChangeTheBody) {
    press(GLFW_KEY_D);
    EXPECT_EQ(player.strafeInput, 1);
    release(GLFW_KEY_D);
    press(GLFW_KEY_A);
    EXPECT_EQ(player.strafeInput, -1);
    press(GLFW_KEY_3);
    EXPECT_TRUE(player.run);
    release(GLFW_KEY_A);
    press(GLFW_KEY_A);
    EXPECT_FLOAT_EQ(bodySpeed(), 10.0f);
}

// With the free camera current, walking keys go into movementActions in press order instead of
// into the player's inputs. A second press of a key already held adds no duplicate.
TEST_F(PlayKeysTest, FreeCameraKeysAddActionsAndTheirReleasesRemoveThem) {
    currentCamera = 1;
    press(GLFW_KEY_W);
    press(GLFW_KEY_D);
    press(GLFW_KEY_W);  // a press of a held key without its release in between counts once
    EXPECT_EQ(movementActions, (std::vector<MovementAction>{moveForward, moveRight}));
    release(GLFW_KEY_W);
    EXPECT_EQ(movementActions, (std::vector<MovementAction>{moveRight}));

    // Half a second of moving right ends 5 units along -x. The player's inputs stay 0 because the
    // free camera's keys never reach it.
    runMovementActions(0.5f);  // right of the start view is -x
    EXPECT_NEAR(freeCamera.position.x, -5.0f, 1e-5f);
    EXPECT_EQ(player.forwardInput, 0);
    EXPECT_EQ(player.strafeInput, 0);
}

// A key held across an F6 switch loses its effect. The switch drops it from both cameras, and its
// release changes nothing, whichever camera is current by then.
TEST_F(PlayKeysTest, AWalkingKeyHeldOverACameraSwitchMovesNeitherCamera) {
    struct SwitchCase {
        const char* name;
        int startCamera;
        int key;
        int switches;  // F6 presses while the key is held
    };
    const SwitchCase cases[] = {
        {"W pressed on the free camera, released on the player", 1, GLFW_KEY_W, 1},
        {"A pressed on the free camera, released on the player", 1, GLFW_KEY_A, 1},
        {"D pressed on the player, released on the free camera", 0, GLFW_KEY_D, 1},
        {"S pressed on the player, released on the player after two switches", 0, GLFW_KEY_S, 2},
        {"W pressed on the free camera, released on it after two switches", 1, GLFW_KEY_W, 2},
    };
    // The cases share one fixture, so SetUp and TearDown are called by hand around each case to
    // start it from the same shared state.
    for (const SwitchCase& c : cases) {
        SetUp();
        currentCamera = c.startCamera;
        press(c.key);
        // Whatever the F6 presses print is captured and dropped, so it does not mix into the test
        // log.
        testing::internal::CaptureStdout();
        for (int i = 0; i < c.switches; ++i) {
            press(GLFW_KEY_F6);
        }
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(movementActions.empty()) << c.name;
        release(c.key);
        EXPECT_EQ(player.forwardInput, 0) << c.name;
        EXPECT_EQ(player.strafeInput, 0) << c.name;
        EXPECT_TRUE(movementActions.empty()) << c.name;
        // Only when the free camera started is the player's body sure to have had no walking input
        // in this case.
        if (c.startCamera == 1) {
            EXPECT_EQ(bodySpeed(), 0.0f) << c.name;  // the player's body never walked
        }

        // The key works again from its next press, on the camera now current.
        press(c.key);
        release(c.key);
        // The W press lands on whichever camera is current after the switches: on the player it
        // shows as forwardInput 1, on the free camera as one entry in movementActions.
        press(GLFW_KEY_W);
        EXPECT_EQ(currentCamera == 0 ? player.forwardInput : static_cast<int>(movementActions.size()), 1)
            << c.name;
        release(GLFW_KEY_W);
        TearDown();
    }
}

// The run key switches the run on each press, or with holdToRun runs while it is held; the walking
// speed follows at the body's next velocity update (every frame's mouse look makes one).
TEST_F(PlayKeysTest, TheRunKeySwitchesOrRunsWhileHeldAsTheSettingSays) {
    struct Step {
        int action;  // GLFW_PRESS, GLFW_REPEAT or GLFW_RELEASE of the run key
        bool running;
    };
    struct RunCase {
        const char* name;
        bool holdToRun;
        std::vector<Step> steps;
    };
    const RunCase cases[] = {
        {"switching: each press flips, repeats and releases change nothing",
         false,
         {{GLFW_PRESS, true},
          {GLFW_REPEAT, true},
          {GLFW_RELEASE, true},
          {GLFW_PRESS, false},
          {GLFW_RELEASE, false}}},
        {"holding: runs from the press to the release",
         true,
         {{GLFW_PRESS, true},
          {GLFW_REPEAT, true},
          {GLFW_RELEASE, false},
          {GLFW_PRESS, true},
          {GLFW_RELEASE, false}}},
        {"holding: a release without its press keeps walking",
         true,
         {{GLFW_RELEASE, false}, {GLFW_PRESS, true}}},
        {"holding: a second press before the release counts once",
         true,
         {{GLFW_PRESS, true}, {GLFW_PRESS, true}, {GLFW_RELEASE, false}, {GLFW_RELEASE, false}}},
    };
    // holdToRun changes per case and settings is shared by every test, so a copy is kept and
    // assigned back after the loop.
    const Settings kept = settings;
    for (const RunCase& c : cases) {
        SetUp();
        settings.holdToRun = c.holdToRun;
        // SetUp leaves run alone, so each case sets its starting state itself.
        player.run = false;
        // W stays held through the steps, so the body has walking input and its speed tells
        // walking (5) from running (10).
        press(GLFW_KEY_W);
        for (size_t step = 0; step < c.steps.size(); ++step) {
            playKey(GLFW_KEY_3, c.steps[step].action);
            // Stands in for the per-frame velocity update, so the speed check sees the run state
            // of this very step.
            player.applyWalkVelocity();
            EXPECT_EQ(player.run, c.steps[step].running) << c.name << ", step " << step;
            EXPECT_FLOAT_EQ(bodySpeed(), c.steps[step].running ? 10.0f : 5.0f) << c.name << ", step " << step;
        }
        release(GLFW_KEY_W);
        TearDown();
    }
    settings = kept;
}

// With holdToRun, the run must end when its key's release will never reach the player: on a pause,
// and on a switch to the free camera.
TEST_F(PlayKeysTest, AHeldRunEndsWhenItsReleaseCannotBeSeen) {
    const Settings kept = settings;
    settings.holdToRun = true;
    // Rebound, the run follows its key.
    settings.keyBindings[static_cast<size_t>(PlayerAction::Run)] = GLFW_KEY_LEFT_SHIFT;
    // After the rebinding, the left Shift press alone starts the run, so the held-run path reads
    // the binding and not key 3.
    press(GLFW_KEY_LEFT_SHIFT);
    EXPECT_TRUE(player.run);
    // Paused while held: the release is never seen, so the pause lets go of the key.
    releaseHeldWalks(player);
    EXPECT_FALSE(player.run);
    // The late release of a run already ended leaves it off instead of flipping it back on.
    release(GLFW_KEY_LEFT_SHIFT);
    EXPECT_FALSE(player.run);

    // Switched to the free camera while held: the player walks, and the release reaches neither.
    press(GLFW_KEY_LEFT_SHIFT);
    testing::internal::CaptureStdout();
    press(GLFW_KEY_F6);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(player.run);
    // The switch alone has ended the player's held run. freeCamera.run is set by hand so the next
    // check can show that the Shift release leaves the free camera's run as it was too.
    freeCamera.run = true;
    release(GLFW_KEY_LEFT_SHIFT);
    EXPECT_TRUE(freeCamera.run);
    EXPECT_FALSE(player.run);
    settings = kept;
}

// From 0.1 one Page Down lands on -0.1, skipping 0, and -0.1 is the floor. Going up, -0.1 steps to
// exactly 0 and then to about 0.1.
TEST_F(PlayKeysTest, PageDownFromTheStartGoesToMinusOneTenth) {
    press(GLFW_KEY_PAGE_DOWN);
    EXPECT_EQ(ambientFloor, -0.1f);
    press(GLFW_KEY_PAGE_DOWN);
    EXPECT_EQ(ambientFloor, -0.1f);
    press(GLFW_KEY_PAGE_UP);
    EXPECT_EQ(ambientFloor, 0.0f);
    press(GLFW_KEY_PAGE_UP);
    EXPECT_NEAR(ambientFloor, 0.1f, 1e-6f);
}

// At steps of 0.1, nine presses take 0.1 to 1, so 15 would pass it by far. highest checks that no
// press on the way ever went beyond 1.
TEST_F(PlayKeysTest, PageUpStopsAtOne) {
    float highest = ambientFloor;
    for (int step = 0; step < 15; ++step) {
        press(GLFW_KEY_PAGE_UP);
        highest = std::max(highest, ambientFloor);
    }
    EXPECT_EQ(ambientFloor, 1.0f);
    EXPECT_EQ(highest, 1.0f);
}

// Eight steps of 0.1 take 1 down to about 0.2, with float rounding along the way, hence the
// tolerance.
TEST_F(PlayKeysTest, PageDownFromOneJumpsFromAboutTwoTenthsToMinusOneTenth) {
    ambientFloor = 1.0f;
    for (int step = 0; step < 8; ++step) {
        press(GLFW_KEY_PAGE_DOWN);
    }
    EXPECT_NEAR(ambientFloor, 0.2f, 1e-5f);
    press(GLFW_KEY_PAGE_DOWN);  // about 0.1, but the single-precision result lies just below it
    EXPECT_EQ(ambientFloor, -0.1f);
}

// The first Tab starts a turn with direction 1 toward a roll of 45. Once updateTurn has rolled
// partway, a second Tab prints nothing and leaves direction and target as they were.
TEST_F(PlayKeysTest, TabDuringATurnDoesNothing) {
    player.position = glm::vec3(5.0f, 0.0f, 0.0f);  // beside the wall also after half the turn
    press(GLFW_KEY_TAB);
    EXPECT_EQ(player.turnDirection, 1);
    EXPECT_EQ(player.rollTarget, 45.0f);
    player.updateTurn(0.5f);
    ASSERT_GT(player.roll, 0.0f);
    testing::internal::CaptureStdout();
    press(GLFW_KEY_TAB);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(player.turnDirection, 1);
    EXPECT_EQ(player.rollTarget, 45.0f);
}

// At x = 1 no direction can be chosen, so Tab prints the message and leaves turnDirection and
// rollTarget at 0.
TEST_F(PlayKeysTest, TabNearTheMiddlePrintsAndStartsNoTurn) {
    player.position.x = 1.0f;
    testing::internal::CaptureStdout();
    press(GLFW_KEY_TAB);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "can't determine which way to go... reduce the distance to the wall\n");
    EXPECT_EQ(player.turnDirection, 0);
    EXPECT_EQ(player.rollTarget, 0.0f);
}

// Key 2 prints the current camera's name, its position, and then its yaw and pitch, one line each.
// The release adds nothing, so exactly one block is printed.
TEST_F(PlayKeysTest, PrintKeyShowsTheCurrentCamera) {
    currentCamera = 1;
    freeCamera.position = glm::vec3(1.5f, 2.0f, -3.0f);
    testing::internal::CaptureStdout();
    press(GLFW_KEY_2);
    release(GLFW_KEY_2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "camera Debug\n1.5 2 -3\n180 0\n");
}

// One row of the key table: a GLFW key and action, and the command keyCommand must return for
// them.
struct KeyCase {
    int key;
    int action;
    KeyCommand command;
};

// Escape quits on any action, and walking keys act on press and release but not on repeat. The
// other keys act on press only, and keys outside the table, keypad Enter among them, give Ignore.
TEST(KeyTable, EveryKeyAndActionMapsToItsCommand) {
    const KeyCase cases[] = {
        {GLFW_KEY_ESCAPE, GLFW_PRESS, KeyCommand::Quit},
        {GLFW_KEY_ESCAPE, GLFW_RELEASE, KeyCommand::Quit},
        {GLFW_KEY_ESCAPE, GLFW_REPEAT, KeyCommand::Quit},
        {GLFW_KEY_SPACE, GLFW_PRESS, KeyCommand::UseObject},
        {GLFW_KEY_1, GLFW_PRESS, KeyCommand::TogglePhysicsDebug},
        {GLFW_KEY_2, GLFW_PRESS, KeyCommand::PrintCamera},
        {GLFW_KEY_3, GLFW_PRESS, KeyCommand::ToggleRun},
        {GLFW_KEY_W, GLFW_PRESS, KeyCommand::WalkForward},
        {GLFW_KEY_W, GLFW_RELEASE, KeyCommand::WalkForward},
        {GLFW_KEY_S, GLFW_RELEASE, KeyCommand::WalkBackward},
        {GLFW_KEY_D, GLFW_RELEASE, KeyCommand::WalkRight},
        {GLFW_KEY_A, GLFW_PRESS, KeyCommand::WalkLeft},
        {GLFW_KEY_F, GLFW_PRESS, KeyCommand::ToggleFlashlight},
        {GLFW_KEY_ENTER, GLFW_PRESS, KeyCommand::NextLevel},
        {GLFW_KEY_TAB, GLFW_PRESS, KeyCommand::StartTurn},
        {GLFW_KEY_PAGE_UP, GLFW_PRESS, KeyCommand::RaiseAmbientFloor},
        {GLFW_KEY_PAGE_DOWN, GLFW_PRESS, KeyCommand::LowerAmbientFloor},
        {GLFW_KEY_F1, GLFW_PRESS, KeyCommand::ToggleHelp},
        {GLFW_KEY_F2, GLFW_PRESS, KeyCommand::ToggleFrameTime},
        {GLFW_KEY_F3, GLFW_PRESS, KeyCommand::ToggleWireframe},
        {GLFW_KEY_F4, GLFW_PRESS, KeyCommand::ToggleTextureFilter},
        {GLFW_KEY_F5, GLFW_PRESS, KeyCommand::CycleMipmapMode},
        {GLFW_KEY_F6, GLFW_PRESS, KeyCommand::SwitchCamera},
        {GLFW_KEY_F7, GLFW_PRESS, KeyCommand::ToggleDrawnObjects},
        {GLFW_KEY_F8, GLFW_PRESS, KeyCommand::ToggleFrustumCulling},
        {GLFW_KEY_F9, GLFW_PRESS, KeyCommand::ToggleTransparency},
        {GLFW_KEY_F12, GLFW_PRESS, KeyCommand::SaveScreenshot},
        {GLFW_KEY_P, GLFW_PRESS, KeyCommand::Pause},
        {GLFW_KEY_PAUSE, GLFW_PRESS, KeyCommand::Pause},
        {GLFW_KEY_P, GLFW_RELEASE, KeyCommand::Ignore},
        // Repeats and releases of press-only keys, and keys outside the table, do nothing.
        {GLFW_KEY_W, GLFW_REPEAT, KeyCommand::Ignore},
        {GLFW_KEY_SPACE, GLFW_RELEASE, KeyCommand::Ignore},
        {GLFW_KEY_ENTER, GLFW_REPEAT, KeyCommand::Ignore},
        {GLFW_KEY_PAGE_UP, GLFW_REPEAT, KeyCommand::Ignore},
        {GLFW_KEY_F1, GLFW_RELEASE, KeyCommand::Ignore},
        {GLFW_KEY_F12, GLFW_REPEAT, KeyCommand::Ignore},
        {GLFW_KEY_3, GLFW_RELEASE, KeyCommand::Ignore},
        {GLFW_KEY_3, GLFW_REPEAT, KeyCommand::Ignore},
        {GLFW_KEY_F10, GLFW_PRESS, KeyCommand::Ignore},
        {GLFW_KEY_Q, GLFW_PRESS, KeyCommand::Ignore},
        {GLFW_KEY_KP_ENTER, GLFW_PRESS, KeyCommand::Ignore},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(keyCommand(c.key, c.action), c.command) << "key " << c.key << " action " << c.action;
    }
}

// Rebinding moves an action off its default key: W stops walking once Up walks, and Space turns to
// Pause once Use moves to E. P stops pausing when Pause is bound elsewhere, while the Pause key,
// Escape, key 1 and the untouched S keep their commands.
TEST(KeyTable, ThePlayersActionsFollowTheirBindingsAndTheFixedKeysStay) {
    const Settings kept = settings;
    settings.keyBindings[static_cast<size_t>(PlayerAction::WalkForward)] = GLFW_KEY_UP;
    settings.keyBindings[static_cast<size_t>(PlayerAction::Use)] = GLFW_KEY_E;
    settings.keyBindings[static_cast<size_t>(PlayerAction::Pause)] = GLFW_KEY_SPACE;
    const KeyCase cases[] = {
        {GLFW_KEY_UP, GLFW_PRESS, KeyCommand::WalkForward},
        {GLFW_KEY_UP, GLFW_RELEASE, KeyCommand::WalkForward},
        {GLFW_KEY_W, GLFW_PRESS, KeyCommand::Ignore},
        {GLFW_KEY_W, GLFW_RELEASE, KeyCommand::Ignore},
        {GLFW_KEY_E, GLFW_PRESS, KeyCommand::UseObject},
        {GLFW_KEY_E, GLFW_RELEASE, KeyCommand::Ignore},
        {GLFW_KEY_SPACE, GLFW_PRESS, KeyCommand::Pause},
        {GLFW_KEY_P, GLFW_PRESS, KeyCommand::Ignore},
        {GLFW_KEY_PAUSE, GLFW_PRESS, KeyCommand::Pause},
        {GLFW_KEY_S, GLFW_RELEASE, KeyCommand::WalkBackward},
        {GLFW_KEY_ESCAPE, GLFW_PRESS, KeyCommand::Quit},
        {GLFW_KEY_1, GLFW_PRESS, KeyCommand::TogglePhysicsDebug},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(keyCommand(c.key, c.action), c.command) << "key " << c.key << " action " << c.action;
    }
    settings = kept;
}

// With holdToRun the run key gives HoldRun on both press and release, so the release can end the
// run. Its repeats still give Ignore.
TEST(KeyTable, AHeldRunKeyActsOnItsPressAndItsRelease) {
    const Settings kept = settings;
    settings.holdToRun = true;
    const KeyCase cases[] = {
        {GLFW_KEY_3, GLFW_PRESS, KeyCommand::HoldRun},
        {GLFW_KEY_3, GLFW_RELEASE, KeyCommand::HoldRun},
        {GLFW_KEY_3, GLFW_REPEAT, KeyCommand::Ignore},
        {GLFW_KEY_W, GLFW_RELEASE, KeyCommand::WalkForward},
        {GLFW_KEY_SPACE, GLFW_RELEASE, KeyCommand::Ignore},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(keyCommand(c.key, c.action), c.command) << "key " << c.key << " action " << c.action;
    }
    settings = kept;
}

// Alt on Enter's press gives ToggleFullscreen, whatever other modifiers are set, while Enter's
// release and repeat stay ignored under Alt. Enter with any other modifier still gives NextLevel,
// and other keys give the same command with or without Alt.
TEST(KeyTable, AltEnterTogglesFullScreenAndNeverSkipsTheLevel) {
    struct ModifiedKeyCase {
        int key;
        int action;
        int modifiers;
        KeyCommand command;
    };
    const ModifiedKeyCase cases[] = {
        {GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT, KeyCommand::ToggleFullscreen},
        {GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT | GLFW_MOD_SHIFT, KeyCommand::ToggleFullscreen},
        {GLFW_KEY_ENTER, GLFW_RELEASE, GLFW_MOD_ALT, KeyCommand::Ignore},
        {GLFW_KEY_ENTER, GLFW_REPEAT, GLFW_MOD_ALT, KeyCommand::Ignore},
        {GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_SHIFT, KeyCommand::NextLevel},
        {GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_CONTROL, KeyCommand::NextLevel},
        {GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_NUM_LOCK, KeyCommand::NextLevel},
        // The rest of the table does not care about Alt.
        {GLFW_KEY_W, GLFW_PRESS, GLFW_MOD_ALT, KeyCommand::WalkForward},
        {GLFW_KEY_F1, GLFW_PRESS, GLFW_MOD_ALT, KeyCommand::ToggleHelp},
        {GLFW_KEY_ESCAPE, GLFW_RELEASE, GLFW_MOD_ALT, KeyCommand::Quit},
        {GLFW_KEY_KP_ENTER, GLFW_PRESS, GLFW_MOD_ALT, KeyCommand::Ignore},
    };
    for (const ModifiedKeyCase& c : cases) {
        EXPECT_EQ(keyCommand(c.key, c.action, c.modifiers), c.command)
            << "key " << c.key << " action " << c.action << " modifiers " << c.modifiers;
    }
}

}  // namespace
