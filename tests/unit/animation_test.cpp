/*
 * Tests how an Animation advances its steps frame by frame. apply takes a matrix and the elapsed
 * time, moves each active step's progress by its rate times that time, and runs the step's
 * function either on the matrix or on the player counters reached through playerState. A step that
 * waits for a trigger does nothing until running is set. A limited step is marked done once its
 * progress passes the limit, a repeating step resets and clears running, and finished is set one
 * frame after no step was active. Copies keep the configuration and drop the run state.
 */
#include "scene/Animation.h"
#include "core/PlayerState.h"
#include "scene/AnimationSteps.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

const glm::mat4 identity(1.0f);

// Rises 4/3 units a second up to 4, waits for a trigger and does not repeat.
AnimationStep doorStep() { return AnimationStep(moveUp, 4.0 / 3.0, 4.0, true, true, false); }

class AnimationTest : public ::testing::Test {
protected:
    // Counter steps change the player through the global playerState, so it points at this
    // fixture's player during each test and is cleared before that player goes away.
    void SetUp() override { playerState = &player; }
    void TearDown() override { playerState = nullptr; }
    PlayerState player;
};

TEST_F(AnimationTest, DoorRisesFourUnitsAndStops) {
    Animation door(doorStep());
    door.running = true;
    glm::mat4 matrix = identity;
    // Three one-second frames reach 4/3, 8/3 and 4, and the step is not yet done.
    for (int frame = 1; frame <= 3; ++frame) {
        matrix = door.apply(matrix, 1.0);
        EXPECT_NEAR(matrix[3].y, frame * 4.0f / 3.0f, 1e-5f) << frame;
        EXPECT_FALSE(door.steps[0]->done) << frame;
    }
    EXPECT_EQ(door.steps[0]->progress, 4.0);
    // Progress reaches 16/3, past the limit of 4: the step is done and the door does not move
    // beyond 4.
    matrix = door.apply(matrix, 1.0);
    EXPECT_TRUE(door.steps[0]->done);
    EXPECT_NEAR(door.steps[0]->progress, 16.0 / 3.0, 1e-12);
    EXPECT_NEAR(matrix[3].y, 4.0f, 1e-5f);
    EXPECT_FALSE(door.finished);  // the step was still active in that frame
    matrix = door.apply(matrix, 1.0);
    EXPECT_TRUE(door.finished);
    EXPECT_TRUE(door.running);  // nothing repeats, so the door stays open
    EXPECT_NEAR(matrix[3].y, 4.0f, 1e-5f);
}

TEST_F(AnimationTest, WaitingStepCountsAsActiveButDoesNotMove) {
    Animation door(doorStep());
    // running is never set, so the waiting step leaves both the matrix and its progress untouched.
    const glm::mat4 matrix = door.apply(identity, 1.0);
    EXPECT_EQ(matrix, identity);
    EXPECT_EQ(door.steps[0]->progress, 0.0);
    EXPECT_FALSE(door.finished);
}

TEST_F(AnimationTest, RepeatingStepRestartsAndWaitsForTheNextTrigger) {
    Animation fanDrain(AnimationStep(drainAir, 10.0, 10.0, true, true, true));
    fanDrain.running = true;
    // Rate 10 over 0.5-second frames is 5 a frame; the limit of 10 is reached after two frames,
    // leaving 90 air, and the third frame marks the step done.
    for (int frame = 0; frame < 3; ++frame) {
        fanDrain.apply(identity, 0.5);
    }
    EXPECT_DOUBLE_EQ(player.air, 90.0);
    EXPECT_TRUE(fanDrain.steps[0]->done);
    EXPECT_TRUE(fanDrain.running);
    // A repeating step resets in the next frame and clears running, so the drain waits for a new
    // trigger.
    fanDrain.apply(identity, 0.5);
    EXPECT_FALSE(fanDrain.steps[0]->done);
    EXPECT_EQ(fanDrain.steps[0]->progress, 0.0);
    EXPECT_FALSE(fanDrain.finished);
    EXPECT_FALSE(fanDrain.running);
    fanDrain.apply(identity, 0.5);
    EXPECT_DOUBLE_EQ(player.air, 90.0);
}

TEST_F(AnimationTest, UnlimitedStepNeverFinishes) {
    Animation spin(AnimationStep(rotateZ, 10.0, 0.0, false, false, true));
    glm::mat4 matrix = identity;
    // Fifty frames of 10 degrees add up to 500, which is compared against a single 500-degree
    // rotation with room for accumulated float error.
    for (int frame = 0; frame < 50; ++frame) {
        matrix = spin.apply(matrix, 1.0);
    }
    EXPECT_FALSE(spin.finished);
    EXPECT_EQ(spin.steps[0]->progress, 500.0);
    const glm::mat4 expected = glm::rotate(identity, glm::radians(500.0f), glm::vec3(0, 0, 1));
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(matrix[column][row], expected[column][row], 1e-4f);
        }
    }
}

TEST_F(AnimationTest, StepsChainWithinOneFrame) {
    Animation animation(AnimationStep(rotateZ, 90.0, 0.0, false, false, false));
    animation.steps.push_back(std::make_unique<AnimationStep>(moveUp, 2.0, 0.0, false, false, false));
    // Both steps run in the same frame, with the translation applied after the rotation.
    const glm::mat4 matrix = animation.apply(identity, 1.0);
    // Up in the frame the rotation left behind: the object moves along -x.
    EXPECT_NEAR(matrix[3].x, -2.0f, 1e-5f);
    EXPECT_NEAR(matrix[3].y, 0.0f, 1e-5f);
}

TEST_F(AnimationTest, CopyStartsAfresh) {
    Animation source(AnimationStep(refillAir, 10.0, 30.0, true, true, true));
    source.running = true;
    source.finished = true;
    source.steps[0]->done = true;
    source.steps[0]->progress = 12.0;
    // The copy gets its own fresh steps with the source's settings, and its run state is reset.
    const Animation copy(source);
    EXPECT_FALSE(copy.running);
    EXPECT_FALSE(copy.finished);
    ASSERT_EQ(copy.steps.size(), 1u);
    const AnimationStep& step = *copy.steps[0];
    EXPECT_FALSE(step.done);
    EXPECT_EQ(step.progress, 0.0);
    EXPECT_EQ(step.function, &refillAir);
    EXPECT_EQ(step.rate, 10.0);
    EXPECT_EQ(step.limit, 30.0);
    EXPECT_TRUE(step.waitForTrigger && step.limited && step.repeat);
    EXPECT_NE(copy.steps[0].get(), source.steps[0].get());
}

TEST_F(AnimationTest, CounterStepsClampAtTheirMaximum) {
    player.air = 95.0;
    // 95 + 10 clamps at 100; energy 70 + 20 gives 90, and the next call clamps at 100.
    refillAir(10.0, identity);
    EXPECT_EQ(player.air, 100.0);
    player.energy = 70.0;
    testing::internal::CaptureStdout();
    refillEnergy(20.0, identity);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "increasing Energy\n");
    EXPECT_EQ(player.energy, 90.0);
    testing::internal::CaptureStdout();
    refillEnergy(20.0, identity);
    // Reading the capture ends it; the message of this second call is not checked.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(player.energy, 100.0);
    player.air = 3.0;
    // Draining is not clamped: 3 - 10 gives -7.
    drainAir(10.0, identity);
    EXPECT_EQ(player.air, -7.0);
}

TEST_F(AnimationTest, MovementStepsWorkInTheMatrixFrame) {
    const glm::mat4 turned = glm::rotate(identity, glm::radians(180.0f), glm::vec3(0, 1, 0));
    // A half turn about Y leaves the up axis unchanged, so the rise is still +4 in y.
    const glm::mat4 risen = moveUp(4.0, turned);
    EXPECT_NEAR(risen[3].y, 4.0f, 1e-6f);
    const glm::mat4 backwards = rotateYBackwards(90.0, identity);
    const glm::vec4 x = backwards * glm::vec4(1, 0, 0, 0);
    EXPECT_NEAR(x.z, 1.0f, 1e-6f);  // -90 degrees about Y takes +x to +z
}

}  // namespace
