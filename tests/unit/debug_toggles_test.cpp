/*
 * Presses function keys through playKey and checks that each one flips or cycles its field in the
 * global frameState or the current camera, printing one line per press. The fixture resets
 * frameState and gives cameraList two cameras with the first current. Both are undone afterwards,
 * because playKey changes these globals.
 */
#include "PlayKeys.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Presses and releases the key and returns what it printed; releases must print nothing.
std::string pressAndRelease(int key) {
    testing::internal::CaptureStdout();
    playKey(key, GLFW_PRESS);
    playKey(key, GLFW_RELEASE);
    return testing::internal::GetCapturedStdout();
}

class DebugTogglesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetFrameState();
        cameraList = {&player, &freeCamera};
        currentCamera = 0;
    }
    void TearDown() override {
        resetFrameState();
        cameraList.clear();
        currentCamera = 0;
    }
    // Owned by the fixture, so cameraList holds their addresses only during the test; TearDown
    // clears the list before they are destroyed.
    Camera player;
    Camera freeCamera;
};

// F3 and F9 change GL state and are checked with a window.
struct ToggleCase {
    int key;
    // Points into frameState so the row can read its toggle before and after each press.
    const bool* flag;
    std::string firstText;
    std::string secondText;
};

TEST_F(DebugTogglesTest, FunctionKeysFlipTheirToggleAndAnnounceIt) {
    const std::string culling = "View Frustum Culling (press F7 to View the num of drawn objects)\n";
    const ToggleCase cases[] = {
        {GLFW_KEY_F1, &frameState.showHelp, "showing Help\n", "hiding Help\n"},
        {GLFW_KEY_F2, &frameState.showFrameTime, "enabling Frame Time\n", "disabling Frame Time\n"},
        {GLFW_KEY_F4, &frameState.nearestFiltering, "Texture Quality: Nearest Neighbour\n",
         "Texture Quality: Bilinear\n"},
        {GLFW_KEY_F7, &frameState.showDrawnObjects, "View Frustum Output will be shown\n",
         "View Frustum Output will not be shown\n"},
        {GLFW_KEY_F8, &frameState.frustumCulling, "disabling " + culling, "enabling " + culling},
    };
    // Two presses per key: the first must invert the starting value and the second must restore
    // it, whatever the reset left the flag at.
    for (const ToggleCase& c : cases) {
        const bool start = *c.flag;
        EXPECT_EQ(pressAndRelease(c.key), c.firstText) << c.key;
        EXPECT_EQ(*c.flag, !start) << c.key;
        EXPECT_EQ(pressAndRelease(c.key), c.secondText) << c.key;
        EXPECT_EQ(*c.flag, start) << c.key;
    }
}

TEST_F(DebugTogglesTest, F5CyclesTheMipmapModeFromNearest) {
    const char* const texts[] = {"Mid Map Quality: Nearest Neighbor\n", "Mid Map Quality: off\n",
                                 "Mid Map Quality: Linear\n"};
    for (int press = 0; press < 3; ++press) {
        EXPECT_EQ(pressAndRelease(GLFW_KEY_F5), texts[press]);
        // (press + 1) % 3 gives 1, 2, 0, so the mode starts at 0 after the reset and wraps on the
        // third press.
        EXPECT_EQ(frameState.mipmapMode, (press + 1) % 3);
    }
}

TEST_F(DebugTogglesTest, F6SwitchesBetweenTheTwoCameras) {
    EXPECT_EQ(pressAndRelease(GLFW_KEY_F6), "Changing Camera to: 1\n");
    EXPECT_EQ(currentCamera, 1);
    EXPECT_EQ(pressAndRelease(GLFW_KEY_F6), "Changing Camera to: 0\n");
    EXPECT_EQ(currentCamera, 0);
}

TEST_F(DebugTogglesTest, F7ForgetsTheLastReportedCount) {
    frameState.lastReportedDrawnObjects = 12;
    // Both presses clear the last count, whichever way each one turns the output.
    pressAndRelease(GLFW_KEY_F7);
    EXPECT_EQ(frameState.lastReportedDrawnObjects, -1);
    frameState.lastReportedDrawnObjects = 12;
    pressAndRelease(GLFW_KEY_F7);
    EXPECT_EQ(frameState.lastReportedDrawnObjects, -1);
}

}  // namespace
