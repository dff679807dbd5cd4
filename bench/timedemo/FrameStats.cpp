#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

FrameStats summarizeFrames(const std::vector<double>& frameTimesMs, size_t warmUpFrames) {
    FrameStats stats;
    if (frameTimesMs.size() <= warmUpFrames) {
        return stats;
    }
    std::vector<double> kept(frameTimesMs.begin() + static_cast<std::ptrdiff_t>(warmUpFrames), frameTimesMs.end());
    std::sort(kept.begin(), kept.end());
    const size_t count = kept.size();
    stats.frames = count;
    stats.minMs = kept.front();
    stats.maxMs = kept.back();
    stats.medianMs = count % 2 == 1 ? kept[count / 2] : (kept[count / 2 - 1] + kept[count / 2]) / 2.0;
    stats.meanMs = std::accumulate(kept.begin(), kept.end(), 0.0) / static_cast<double>(count);
    double squares = 0.0;
    for (double value : kept) {
        squares += (value - stats.meanMs) * (value - stats.meanMs);
    }
    stats.stddevMs = std::sqrt(squares / static_cast<double>(count));
    return stats;
}
