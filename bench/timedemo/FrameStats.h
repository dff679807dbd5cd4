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
