// The timedemo's burst figures: medians burst by burst, the ratios of bursts taken side by side and
// the quickest bursts' ratio, which its headline rests on.
#include "FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Bursts bursts(std::vector<double> frameTimesMs, std::vector<size_t> burstEnds) {
    return Bursts{std::move(frameTimesMs), std::move(burstEnds)};
}

TEST(TimedemoBursts, MediansTakeEachBurstOnItsOwn) {
    const struct {
        const char* name;
        Bursts series;
        std::vector<double> medians;
    } cases[] = {
        {"no bursts", bursts({1.0, 2.0}, {}), {}},
        {"one burst of all", bursts({3.0, 1.0, 2.0}, {3}), {2.0}},
        {"bursts of odd and even length", bursts({5.0, 1.0, 3.0, 10.0, 20.0}, {3, 5}), {3.0, 15.0}},
        {"an empty burst between two", bursts({4.0, 8.0}, {1, 1, 2}), {4.0, 0.0, 8.0}},
        {"frames after the last burst are left out", bursts({2.0, 100.0}, {1}), {2.0}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(burstMedians(test.series), test.medians) << test.name;
    }
}

TEST(TimedemoBursts, PairedRatiosSetEachBurstAgainstItsNeighbour) {
    const struct {
        const char* name;
        Bursts measured;
        Bursts reference;
        std::vector<double> ratios;
    } cases[] = {
        {"burst by burst, not over all frames",
         bursts({4.0, 4.0, 30.0, 30.0}, {2, 4}),
         bursts({2.0, 2.0, 10.0, 10.0}, {2, 4}),
         {2.0, 3.0}},
        {"a burst without frames on either side is skipped",
         bursts({4.0, 9.0}, {1, 1, 2}),
         bursts({2.0, 3.0, 3.0}, {1, 2, 3}),
         {2.0, 3.0}},
        {"bursts past the shorter list are left out", bursts({6.0, 8.0}, {1, 2}), bursts({3.0}, {1}), {2.0}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(pairedRatios(test.measured, test.reference), test.ratios) << test.name;
    }
}

TEST(TimedemoBursts, BestBurstRatioTakesTheQuickestBurstOfEach) {
    // The quickest bursts need not be side by side: 6 (the second) over 2 (the first).
    EXPECT_DOUBLE_EQ(bestBurstRatio(bursts({9.0, 6.0, 7.0}, {1, 2, 3}), bursts({2.0, 5.0, 4.0}, {1, 2, 3})),
                     3.0);
    // An empty burst is no quickest one.
    EXPECT_DOUBLE_EQ(bestBurstRatio(bursts({8.0}, {0, 1}), bursts({2.0}, {0, 1})), 4.0);
    EXPECT_DOUBLE_EQ(bestBurstRatio(bursts({}, {}), bursts({2.0}, {1})), 0.0);
}

}  // namespace
