#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

FrameStats summarizeFrames(const std::vector<double>& frameTimesMs) {
    FrameStats stats;
    if (frameTimesMs.empty()) {
        return stats;
    }
    std::vector<double> sorted = frameTimesMs;
    std::sort(sorted.begin(), sorted.end());
    const size_t count = sorted.size();
    stats.frames = count;
    stats.minMs = sorted.front();
    stats.maxMs = sorted.back();
    stats.medianMs = count % 2 == 1 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0;
    stats.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(count);
    double squares = 0.0;
    for (double value : sorted) {
        squares += (value - stats.meanMs) * (value - stats.meanMs);
    }
    stats.stddevMs = std::sqrt(squares / static_cast<double>(count));
    return stats;
}
