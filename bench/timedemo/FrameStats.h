// Summary figures of a series of frame times, for the timedemo's report. Plain arithmetic, no GL.
#pragma once

#include <cstddef>
#include <vector>

struct FrameStats {
    size_t frames = 0;
    double medianMs = 0.0;
    double meanMs = 0.0;
    double minMs = 0.0;
    double maxMs = 0.0;
    double stddevMs = 0.0;  // population standard deviation
};

// Figures over `frameTimesMs`; all zero when it is empty.
FrameStats summarizeFrames(const std::vector<double>& frameTimesMs);

// How evenly a series of frames is paced. The percentile is by nearest rank: the smallest frame time
// that at least that share of the frames does not exceed. A low is the frame rate (frames per second)
// of the mean of the slowest share of the frames, at least one frame, as the usual "1% low".
struct FramePacing {
    size_t frames = 0;
    double medianMs = 0.0;
    double percentile99Ms = 0.0;
    double onePercentLowFps = 0.0;
    double pointOnePercentLowFps = 0.0;
    double longestMs = 0.0;

    // Each as a frame time over the median: 1 for a perfectly even series, more for hitches.
    double percentile99Ratio() const { return ratioToMedian(percentile99Ms); }
    double onePercentLowRatio() const { return ratioToMedian(msOfFps(onePercentLowFps)); }
    double pointOnePercentLowRatio() const { return ratioToMedian(msOfFps(pointOnePercentLowFps)); }
    double longestRatio() const { return ratioToMedian(longestMs); }

private:
    static double msOfFps(double fps) { return fps > 0.0 ? 1000.0 / fps : 0.0; }
    double ratioToMedian(double ms) const { return medianMs > 0.0 ? ms / medianMs : 0.0; }
};

// The nearest-rank percentile (0 < share <= 1) of `frameTimesMs`; 0 when it is empty.
double nearestRankPercentileMs(const std::vector<double>& frameTimesMs, double share);

// The mean of the slowest `share` of the frames (rounded up, at least one); 0 when there are none.
double slowestShareMeanMs(const std::vector<double>& frameTimesMs, double share);

// Pacing figures over `frameTimesMs`; all zero when it is empty.
FramePacing framePacing(const std::vector<double>& frameTimesMs);

// A series cut into bursts: `burstEnds` holds, in ascending order, the index one past each burst's
// last frame; a burst starts where the one before it ended (the first at 0).
struct Bursts {
    std::vector<double> frameTimesMs;
    std::vector<size_t> burstEnds;

    // Ends the burst that the frames added since the last call make up.
    void closeBurst() { burstEnds.push_back(frameTimesMs.size()); }
};

// The median of each burst; 0 for a burst without frames.
std::vector<double> burstMedians(const Bursts& bursts);

// Burst by burst, the median of `measured` over that of `reference`, for bursts taken side by side
// (the n-th of one beside the n-th of the other). Pairs where either burst has no frames are left
// out, and so are the bursts beyond the shorter of the two lists.
std::vector<double> pairedRatios(const Bursts& measured, const Bursts& reference);

// The quickest burst of `measured` over the quickest of `reference`, each by its median; 0 when
// either has no frames.
double bestBurstRatio(const Bursts& measured, const Bursts& reference);
