// Where a ghost stands between its samples: straight between positions, angles the short way round
// across 360° and through a roll turn onto the floor, the first sample before it starts and nothing
// once it has left; the cursor finds the pair from anywhere.
#include "core/GhostPlayback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Eye x, eye y and pitch are fixed, so a test varies only the time, z, yaw, roll and light.
GhostSample sampleAt(float seconds, float z, float yaw, float roll, bool light = true) {
    GhostSample sample;
    sample.levelSeconds = seconds;
    sample.eye = {1.0f, -7.55f, z};
    sample.yawDegrees = yaw;
    sample.pitchDegrees = 10.0f;
    sample.rollDegrees = roll;
    sample.flashlightOn = light;
    return sample;
}

// The result is measured from `from`, not wrapped into 0–360. For example, 350 to 10 takes the 20°
// forward path, and halfway gives 360, not 0 or 180. 720 to 45 at fraction 1 gives 765, which
// keeps the from angle's extra turns.
TEST(GhostPlaybackTest, AnglesTurnTheShortWayRound) {
    struct Case {
        float from, to, fraction, expected;
    };
    for (const Case& turn : {Case{350.0f, 10.0f, 0.5f, 360.0f}, Case{10.0f, 350.0f, 0.5f, 0.0f},
                             Case{315.0f, 360.0f, 0.5f, 337.5f}, Case{315.0f, 0.0f, 0.5f, 337.5f},
                             Case{-45.0f, 0.0f, 0.25f, -33.75f}, Case{720.0f, 45.0f, 1.0f, 765.0f},
                             Case{90.0f, 180.0f, 0.5f, 135.0f}, Case{170.0f, -170.0f, 0.5f, 180.0f}}) {
        EXPECT_FLOAT_EQ(angleBetween(turn.from, turn.to, turn.fraction), turn.expected)
            << turn.from << " to " << turn.to << " by " << turn.fraction;
    }
}

// At 0.25 s, z moves a quarter of 0 to 4, giving 1. The yaw turns a quarter of the 20° from 350 to
// 10, giving 355. The roll moves a quarter of 315 to 360, giving 326.25.
TEST(GhostPlaybackTest, APoseLiesBetweenTheSamplesAroundItsTime) {
    const std::vector<GhostSample> samples = {sampleAt(0.0f, 0.0f, 350.0f, 315.0f, true),
                                              sampleAt(1.0f, 4.0f, 10.0f, 360.0f, false),
                                              sampleAt(2.0f, 4.0f, 10.0f, 405.0f, false)};
    size_t cursor = 0;
    const auto middle = ghostPoseAt(samples, 0.25, cursor);
    ASSERT_TRUE(middle);
    EXPECT_FLOAT_EQ(middle->eye[2], 1.0f);
    EXPECT_FLOAT_EQ(middle->eye[0], 1.0f);
    EXPECT_FLOAT_EQ(middle->yawDegrees, 355.0f);
    EXPECT_FLOAT_EQ(middle->pitchDegrees, 10.0f);
    EXPECT_FLOAT_EQ(middle->rollDegrees, 326.25f);
    EXPECT_TRUE(middle->flashlightOn) << "the earlier sample's";
    // Between 1 s and 2 s the roll goes from 360 to 405, so halfway gives 382.5 rather than being
    // wrapped back into one turn.
    const auto rolling = ghostPoseAt(samples, 1.5, cursor);
    ASSERT_TRUE(rolling);
    EXPECT_FLOAT_EQ(rolling->rollDegrees, 382.5f);
    EXPECT_FALSE(rolling->flashlightOn);
}

TEST(GhostPlaybackTest, TheGhostWaitsAtItsStartAndLeavesAtItsEnd) {
    const std::vector<GhostSample> samples = {sampleAt(0.5f, 2.0f, 0.0f, 0.0f),
                                              sampleAt(1.0f, 4.0f, 0.0f, 0.0f)};
    // The cursor starts past the end of a two-sample list and must still give a pose.
    size_t cursor = 7;
    // A time before the first sample at 0.5 s gives that sample unchanged.
    const auto early = ghostPoseAt(samples, 0.0, cursor);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->eye[2], 2.0f);
    const auto last = ghostPoseAt(samples, 1.0, cursor);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->eye[2], 4.0f);
    // A time just past the last sample gives no pose, and so does an empty list.
    EXPECT_FALSE(ghostPoseAt(samples, 1.01, cursor));
    EXPECT_FALSE(ghostPoseAt({}, 0.0, cursor));
}

// A cursor left ahead of the time (a restarted clock) or beyond the samples finds its pair again.
TEST(GhostPlaybackTest, TheCursorFindsThePairFromAnywhere) {
    // 101 samples at 0.1 s steps, with z equal to the index. Time 2.05 falls between indices 20
    // and 21, which gives z 20.5.
    std::vector<GhostSample> samples;
    for (int i = 0; i <= 100; ++i) {
        samples.push_back(sampleAt(static_cast<float>(i) * 0.1f, static_cast<float>(i), 0.0f, 0.0f));
    }
    for (size_t start : {size_t{0}, size_t{50}, size_t{100}, size_t{1000}}) {
        size_t cursor = start;
        const auto pose = ghostPoseAt(samples, 2.05, cursor);
        ASSERT_TRUE(pose) << start;
        EXPECT_NEAR(pose->eye[2], 20.5f, 1e-3f) << start;
        // The cursor ends on the earlier sample of the pair, whether it started behind, ahead or
        // past the end.
        EXPECT_EQ(cursor, 20u) << start;
    }
}

}  // namespace
