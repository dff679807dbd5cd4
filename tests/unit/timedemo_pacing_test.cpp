// The timedemo's pacing figures: the nearest-rank percentile, the mean of the slowest share of the
// frames, and the lows and ratios to the median built from them.
#include "FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 1, 2, ..., count milliseconds, in an order that is not sorted.
std::vector<double> shuffledRamp(int count) {
    // Each step maps to (step * 37) % count + 1, so with 100 frames the series starts 1, 38, 75,
    // 12. This is a shuffle of 1 to count only while count is not a multiple of 37, which holds
    // for 100, 200, 250, 1000 and 2000.
    std::vector<double> frames;
    for (int step = 0; step < count; ++step) {
        frames.push_back(static_cast<double>((step * 37) % count + 1));
    }
    return frames;
}

TEST(TimedemoPacing, PercentileIsTheNearestRank) {
    const struct {
        const char* name;
        std::vector<double> frames;
        double share;
        double expectedMs;
    } cases[] = {
        {"no frames", {}, 0.99, 0.0},
        {"one frame is every percentile", {7.0}, 0.99, 7.0},
        {"99 of 100 frames: the 99th smallest", shuffledRamp(100), 0.99, 99.0},
        {"rank 0.99 x 1000 = 990, not rounded up to 991", shuffledRamp(1000), 0.99, 990.0},
        {"a rank between two frames is rounded up", {4.0, 1.0, 3.0, 2.0}, 0.6, 3.0},
        {"the median by rank", {5.0, 1.0, 3.0}, 0.5, 3.0},
        {"the whole series is its longest", {2.0, 9.0, 4.0}, 1.0, 9.0},
    };
    for (const auto& test : cases) {
        EXPECT_DOUBLE_EQ(nearestRankPercentileMs(test.frames, test.share), test.expectedMs) << test.name;
    }
}

// The count taken is share times frames, rounded up and at least one. 1% of 200 takes 199 and 200,
// which average 199.5. 1% of 250 is 2.5, rounded up to three frames (248, 249, 250), which average
// 249.
TEST(TimedemoPacing, SlowestShareIsTheMeanOfTheLongestFrames) {
    const struct {
        const char* name;
        std::vector<double> frames;
        double share;
        double expectedMs;
    } cases[] = {
        {"no frames", {}, 0.01, 0.0},
        {"fewer than 100 frames still take the slowest one", {3.0, 8.0, 5.0}, 0.01, 8.0},
        {"1% of 200 frames: the two slowest", shuffledRamp(200), 0.01, 199.5},
        {"1% of 250 frames rounds up to three", shuffledRamp(250), 0.01, 249.0},
        {"0.1% of 2000 frames: the two slowest", shuffledRamp(2000), 0.001, 1999.5},
        {"equal frames", std::vector<double>(50, 4.0), 0.1, 4.0},
    };
    for (const auto& test : cases) {
        EXPECT_DOUBLE_EQ(slowestShareMeanMs(test.frames, test.share), test.expectedMs) << test.name;
    }
}

// Each ratio is a frame time over the median time. The 1% low is 16 ms over 10, giving 1.6. The
// 0.1% low and the longest frame are both 50 ms over 10, giving 5.
TEST(TimedemoPacing, LowsAreFrameRatesAndRatiosAreOverTheMedian) {
    // 998 frames of 10 ms, one of 30 and one of 50: the 1% (ten frames) average 16 ms, the 0.1%
    // (one frame) is the 50 ms frame.
    std::vector<double> frames(998, 10.0);
    // The two slow frames go into the middle, at positions 300 and 700, so the figures cannot
    // depend on them sitting at either end. After both inserts there are 1000 frames.
    frames.insert(frames.begin() + 300, 30.0);
    frames.insert(frames.begin() + 700, 50.0);
    const FramePacing pacing = framePacing(frames);
    EXPECT_EQ(pacing.frames, 1000u);
    EXPECT_DOUBLE_EQ(pacing.medianMs, 10.0);
    // Rank 990 of 1000 still falls among the 998 frames of 10 ms, because only the last two ranks
    // are slow.
    EXPECT_DOUBLE_EQ(pacing.percentile99Ms, 10.0);
    EXPECT_DOUBLE_EQ(pacing.onePercentLowFps, 1000.0 / 16.0);
    EXPECT_DOUBLE_EQ(pacing.pointOnePercentLowFps, 20.0);
    EXPECT_DOUBLE_EQ(pacing.longestMs, 50.0);
    EXPECT_DOUBLE_EQ(pacing.percentile99Ratio(), 1.0);
    EXPECT_DOUBLE_EQ(pacing.onePercentLowRatio(), 1.6);
    EXPECT_DOUBLE_EQ(pacing.pointOnePercentLowRatio(), 5.0);
    EXPECT_DOUBLE_EQ(pacing.longestRatio(), 5.0);

    // No frames gives zeros everywhere, and the ratios come out 0 even though the median is zero.
    const FramePacing none = framePacing({});
    EXPECT_EQ(none.frames, 0u);
    EXPECT_DOUBLE_EQ(none.onePercentLowFps, 0.0);
    EXPECT_DOUBLE_EQ(none.longestRatio(), 0.0);
}

}  // namespace
