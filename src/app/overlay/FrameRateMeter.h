// F2's figures: the frame rate as the mean of a quarter second's frames, the 1% low of the last few
// seconds, and those seconds' frame times for the graph. The figures are published a few times a
// second so they can be read. Fed once a frame by the text overlay; main thread; keeps no
// allocation of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class FrameRateMeter {
public:
    static constexpr double refreshSeconds = 0.25;
    // What the graph and the 1% low cover; above historyCapacity frames in that time (256 FPS) they
    // cover less.
    static constexpr double historySeconds = 4.0;
    static constexpr size_t historyCapacity = 1024;

    void addFrame(double frameSeconds);
    // The published mean frame time in seconds; 0 until the first refresh.
    double meanFrameSeconds() const { return published; }
    // The published frame rate of the slowest 1% of the history's frames (the mean of their times;
    // see slowestShareMean); 0 until the first refresh.
    double onePercentLowFramesPerSecond() const { return publishedLow; }

    // The frames of the last historySeconds, newest first: framesAgo(0) is the last one added.
    size_t historyFrames() const;
    double framesAgo(size_t newestFirst) const;

private:
    double collectedSeconds = 0.0;
    int32_t collectedFrames = 0;
    double published = 0.0;
    double publishedLow = 0.0;
    std::array<double, historyCapacity> history{};  // a ring, its newest at `newest`
    size_t newest = historyCapacity - 1;
    size_t kept = 0;
    std::array<double, historyCapacity> sorting{};  // scratch for the 1% low
};

// How many of `count` frames the slowest `share` (0 < share <= 1) of them is: rounded up, at least
// one, at most all.
size_t slowestShareCount(size_t count, double share);
// The mean of the slowest `share` of the first `count` of `frameTimes`, which it reorders; 0 when
// `count` is 0. The 1% low is the rate of the mean of the slowest 0.01.
double slowestShareMean(double* frameTimes, size_t count, double share);
