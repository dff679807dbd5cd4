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
