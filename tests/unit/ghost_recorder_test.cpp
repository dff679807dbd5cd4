// The recording of a level for its ghost: samples on the level clock's beat and never while the clock
// stands, door times, and nothing kept once a level is dropped (a skip, a death, debug mode, a
// reload) or never started; its arrays are not grown from frame to frame.
#include "core/GhostRecorder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

GhostSample poseAt(float z) {
    GhostSample pose;
    pose.eye = {0.0f, -7.55f, z};
    pose.yawDegrees = 180.0f;
    pose.flashlightOn = true;
    return pose;
}

// Plays `seconds` of 1/60 s frames from `fromSeconds`, the eye walking along z with the time.
double playFrames(GhostRecorder& recorder, double fromSeconds, double seconds) {
    double time = fromSeconds;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int frame = 0; frame < frames; ++frame) {
        time += 1.0 / 60.0;
        recorder.sample(time, poseAt(static_cast<float>(time)));
    }
    return time;
}

TEST(GhostRecorderTest, SamplesKeepTheirRateWhateverTheFrames) {
    GhostRecorder recorder;
    recorder.start();
    recorder.sample(0.0, poseAt(0.0f));
    playFrames(recorder, 0.0, 10.0);
    const auto& samples = recorder.recorded().samples;
    EXPECT_NEAR(static_cast<double>(samples.size()), 10.0 * ghostSamplesPerSecond, 2.0);
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_LE(samples[i].levelSeconds - samples[i - 1].levelSeconds, 0.051f) << i;
        EXPECT_GT(samples[i].levelSeconds, samples[i - 1].levelSeconds) << i;
        EXPECT_EQ(samples[i].eye[2], poseAt(samples[i].levelSeconds).eye[2]) << i;
    }
}

// Paused, the game's frames go on but the level's clock stands: the recording gets nothing new.
TEST(GhostRecorderTest, NothingIsRecordedWhileTheLevelClockStands) {
    GhostRecorder recorder;
    recorder.start();
    const double time = playFrames(recorder, 0.0, 1.0);
    const size_t before = recorder.recorded().samples.size();
    for (int pausedFrame = 0; pausedFrame < 600; ++pausedFrame) {
        recorder.sample(time, poseAt(99.0f));
    }
    EXPECT_EQ(recorder.recorded().samples.size(), before);
    EXPECT_NE(recorder.recorded().samples.back().eye[2], 99.0f);
}

TEST(GhostRecorderTest, AFinishGivesTheLevelsRunWithItsDoors) {
    GhostRecorder recorder;
    recorder.start();
    double time = playFrames(recorder, 0.0, 1.0);
    recorder.doorOpened(time);
    time = playFrames(recorder, time, 2.0);
    recorder.doorOpened(time);
    const std::optional<GhostRun> run = recorder.finish("level1", 77, 3.0);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->levelId, "level1");
    EXPECT_EQ(run->levelHash, 77u);
    EXPECT_EQ(run->levelSeconds, 3.0);
    ASSERT_EQ(run->doorSeconds.size(), 2u);
    EXPECT_NEAR(run->doorSeconds[0], 1.0, 1e-4);
    EXPECT_NEAR(run->doorSeconds[1], 3.0, 1e-4);
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(recorder.finish("level1", 77, 3.0)) << "one finish per start";
}

// Each way a level stops counting drops what it recorded; the next level starts afresh.
TEST(GhostRecorderTest, ADroppedOrUnstartedLevelKeepsNothing) {
    GhostRecorder recorder;
    EXPECT_FALSE(recorder.finish("level1", 1, 1.0)) << "never started";
    for (const char* why : {"skip", "death", "debug mode", "reload"}) {
        recorder.start();
        playFrames(recorder, 0.0, 1.0);
        recorder.drop();
        playFrames(recorder, 1.0, 1.0);
        recorder.doorOpened(2.0);
        EXPECT_FALSE(recorder.finish("level1", 1, 2.0)) << why;
    }
    recorder.start();
    EXPECT_EQ(recorder.recorded().samples.size(), 0u);
    EXPECT_EQ(recorder.doorsOpened(), 0u);
    playFrames(recorder, 0.0, 1.0);
    EXPECT_TRUE(recorder.finish("level1", 1, 1.0));
}

TEST(GhostRecorderTest, NineMinutesOfPlayGrowNothing) {
    GhostRecorder recorder;
    recorder.start();
    const GhostSample* first = nullptr;
    double time = 0.0;
    for (int second = 0; second < 540; ++second) {
        time = playFrames(recorder, time, 1.0);
        first = first != nullptr ? first : recorder.recorded().samples.data();
        EXPECT_EQ(recorder.recorded().samples.data(), first) << "grown at " << second << " s";
    }
    // A level started again reuses the room.
    recorder.start();
    playFrames(recorder, 0.0, 1.0);
    EXPECT_EQ(recorder.recorded().samples.data(), first);
}

TEST(GhostRecorderTest, ALevelLongerThanAGhostHoldsKeepsNone) {
    GhostRecorder recorder;
    recorder.start();
    for (size_t sample = 0; sample <= maxGhostSamples; ++sample) {
        recorder.sample((static_cast<double>(sample) + 0.5) / ghostSamplesPerSecond, poseAt(0.0f));
    }
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(recorder.finish("level1", 1, 4000.0));
}

}  // namespace
