// F2's figures and graph: the mean over a quarter second, the 1% low of the last four seconds, and
// the graph's columns, newest at the right, each as tall as its longest frame.
#include "app/overlay/FrameRateMeter.h"
#include "app/overlay/FrameTimeGraph.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void addFrames(FrameRateMeter& meter, int count, double frameSeconds) {
    for (int frame = 0; frame < count; ++frame) {
        meter.addFrame(frameSeconds);
    }
}

}  // namespace

TEST(FrameRateMeter, TheFrameRateIsTheMeanOverAQuarterSecond) {
    FrameRateMeter meter;
    addFrames(meter, 12, 0.02);
    EXPECT_EQ(meter.meanFrameSeconds(), 0.0);  // 0.24 s collected: nothing shown yet
    meter.addFrame(0.05);
    EXPECT_NEAR(meter.meanFrameSeconds(), 0.29 / 13.0, 1e-12);
    meter.addFrame(0.1);
    EXPECT_NEAR(meter.meanFrameSeconds(), 0.29 / 13.0, 1e-12);  // held until the next refresh
    meter.addFrame(0.2);
    EXPECT_NEAR(meter.meanFrameSeconds(), 0.15, 1e-12);
}

// The 1% low is the mean of the slowest hundredth of the frames, rounded up, at least one frame.
TEST(FrameRateMeter, TheOnePercentLowIsTheMeanOfTheSlowestFrames) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> frames;  // runs of (count, seconds)
        double expectedSeconds;
    };
    const Case cases[] = {
        {"none", {}, 0.0},
        {"steady", {{240, 0.0125}}, 0.0125},
        {"one hitch among 200 frames: the slowest two", {{1, 0.05}, {199, 0.01}}, 0.03},
        {"201 frames: the slowest three", {{1, 0.07}, {200, 0.01}}, 0.03},
        {"three hitches among 300: the slowest three", {{297, 0.01}, {3, 0.04}}, 0.04},
        {"few frames: the slowest one", {{3, 0.2}, {1, 0.5}, {2, 0.1}}, 0.5},
    };
    for (const Case& test : cases) {
        std::vector<double> frames;
        for (const auto& [count, seconds] : test.frames) {
            frames.insert(frames.end(), static_cast<size_t>(count), seconds);
        }
        EXPECT_NEAR(slowestShareMean(frames.data(), frames.size(), 0.01), test.expectedSeconds, 1e-12)
            << test.what;
    }
}

// Published with the mean, over the last four seconds only: a hitch older than that no longer counts.
TEST(FrameRateMeter, TheOnePercentLowCoversTheLastFourSeconds) {
    constexpr double steady = 1.0 / 64.0;  // exact in binary, so four seconds add up exactly
    FrameRateMeter meter;
    meter.addFrame(2.0);
    addFrames(meter, 400, steady);
    // A quarter-second frame publishes at once; with it the four seconds hold 241 frames, so the
    // slowest three count.
    meter.addFrame(0.25);
    EXPECT_EQ(meter.historyFrames(), 241u);
    EXPECT_NEAR(meter.onePercentLowFramesPerSecond(), 3.0 / (0.25 + 2.0 * steady), 1e-9);
}

TEST(FrameRateMeter, TheHistoryHoldsTheLastFourSecondsNewestFirst) {
    FrameRateMeter meter;
    EXPECT_EQ(meter.historyFrames(), 0u);
    addFrames(meter, 500, 1.0 / 64.0);
    meter.addFrame(1.0 / 16.0);
    EXPECT_EQ(meter.historyFrames(), 253u);  // 1/16 s and 252 frames of 1/64 s make four seconds
    EXPECT_EQ(meter.framesAgo(0), 1.0 / 16.0);
    EXPECT_EQ(meter.framesAgo(1), 1.0 / 64.0);
    // Faster than the history holds: the last capacity's worth.
    addFrames(meter, 2000, 0.001);
    EXPECT_EQ(meter.historyFrames(), FrameRateMeter::historyCapacity);
}

TEST(FrameTimeGraph, EachColumnIsAsTallAsItsLongestFrame) {
    constexpr double steady = 1.0 / 64.0;  // a column's time when four seconds span 256 columns
    FrameRateMeter meter;
    addFrames(meter, 400, steady);
    meter.addFrame(4.0 * steady);  // a hitch of four columns' time
    meter.addFrame(steady);
    FrameTimeGraph graph;
    const PixelRect area{100.0f, 20.0f, 256.0f, 64.0f};
    graph.layOut(meter, area);

    ASSERT_EQ(graph.count(), 3u + 256u);  // panel, two guide lines, a bar per column
    EXPECT_EQ(graph.rectangles()[0].width, area.width);
    const PixelRect* bars = graph.rectangles() + 3;
    const Rgba* colors = graph.colors() + 3;
    for (size_t column = 0; column < 256; ++column) {
        EXPECT_EQ(bars[column].x, 100.0f + static_cast<float>(column)) << column;
        EXPECT_EQ(bars[column].width, 1.0f) << column;
        EXPECT_EQ(bars[column].y + bars[column].height, 84.0f) << column;  // standing on the bottom
        const bool hitch = column >= 251 && column <= 254;
        // 1/64 s of the 50 ms at full height is 20 of 64 pixels; the hitch is cut at full height.
        EXPECT_EQ(bars[column].height, hitch ? 64.0f : 20.0f) << column;
        EXPECT_EQ(colors[column].red == 255, hitch) << column;
    }
}

TEST(FrameTimeGraph, AnAreaTooSmallOrAnEmptyHistoryDrawsLittle) {
    FrameRateMeter meter;
    FrameTimeGraph graph;
    graph.layOut(meter, {0.0f, 0.0f, 0.5f, 40.0f});
    EXPECT_EQ(graph.count(), 0u);
    graph.layOut(meter, {0.0f, 0.0f, 100.0f, 40.0f});
    EXPECT_EQ(graph.count(), 3u);  // the panel and its lines, no bars
    // Wider than the graph has columns: the columns widen and still fill it.
    addFrames(meter, 500, 0.01);
    graph.layOut(meter, {0.0f, 0.0f, 3000.0f, 40.0f});
    ASSERT_EQ(graph.count(), 3u + FrameTimeGraph::maxColumns);
    const PixelRect& last = graph.rectangles()[graph.count() - 1];
    EXPECT_EQ(last.x + last.width, 3000.0f);
}
