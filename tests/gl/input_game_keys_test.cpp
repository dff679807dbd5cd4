#include "app/game/Game.h"
#include "physics/BulletPhysics.h"
#include "scenephysics/MyFilterCallback.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// GLFW itself drops the release of a key it never saw pressed, so the events are queued directly.
TEST(GameKeys, EscapeEndsTheGameOnPressReleaseAndRepeat) {
    for (int action : {GLFW_PRESS, GLFW_RELEASE, GLFW_REPEAT}) {
        BulletPhysics::initPhysics(new BulletPhysics::MyFilterCallback());  // the Game tears the world down
        Game running(nullptr);
        ASSERT_EQ(running.flow, FlowState::Playing);
        running.input.push(keyEvent(GLFW_KEY_ESCAPE, action));
        running.handleQueuedInput();
        EXPECT_EQ(running.flow, FlowState::Over) << action;
    }
}

}  // namespace
