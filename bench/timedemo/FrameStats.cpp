/*
 * Computes summary and pacing figures over frame-time series and over bursts cut from them. Each
 * function copies its input before sorting or reordering, so the caller's series keeps its order.
 * framePacing combines summarizeFrames, the nearest-rank percentile and the slowest-share lows.
 * The burst functions take each burst's median through summarizeFrames and compare two burst lists
 * median by median.
 */
#include "FrameStats.h"

#include "app/overlay/FrameRateMeter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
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
    // With an even count the median is the mean of the two middle values: [4, 2, 8, 6] sorts to
    // [2, 4, 6, 8], giving (4 + 6) / 2 = 5.
    stats.medianMs = count % 2 == 1 ? sorted[count / 2] : (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0;
    stats.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(count);
    double squares = 0.0;
    for (double value : sorted) {
        squares += (value - stats.meanMs) * (value - stats.meanMs);
    }
    // Divides by the count, not count - 1: for [2, 4, 6, 8] the mean is 5, squares sum to 20, and
    // the result is sqrt(5), about 2.24.
    stats.stddevMs = std::sqrt(squares / static_cast<double>(count));
    return stats;
}

namespace {}  // namespace

double nearestRankPercentileMs(const std::vector<double>& frameTimesMs, double share) {
    if (frameTimesMs.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = frameTimesMs;
    std::sort(sorted.begin(), sorted.end());
    return sorted[slowestShareCount(sorted.size(), share) - 1];
}

double slowestShareMeanMs(const std::vector<double>& frameTimesMs, double share) {
    // Copies the series because the helper gets a writable pointer, so the caller's vector is left
    // untouched.
    std::vector<double> reordered = frameTimesMs;
    return slowestShareMean(reordered.data(), reordered.size(), share);
}

FramePacing framePacing(const std::vector<double>& frameTimesMs) {
    FramePacing pacing;
    if (frameTimesMs.empty()) {
        return pacing;
    }
    // A zero-time frame maps to 0 fps rather than dividing by zero; a 20 ms slowest-share mean
    // gives 50 fps.
    const auto fpsOf = [](double ms) { return ms > 0.0 ? 1000.0 / ms : 0.0; };
    const FrameStats stats = summarizeFrames(frameTimesMs);
    pacing.frames = stats.frames;
    pacing.medianMs = stats.medianMs;
    pacing.longestMs = stats.maxMs;
    pacing.percentile99Ms = nearestRankPercentileMs(frameTimesMs, 0.99);
    pacing.onePercentLowFps = fpsOf(slowestShareMeanMs(frameTimesMs, 0.01));
    pacing.pointOnePercentLowFps = fpsOf(slowestShareMeanMs(frameTimesMs, 0.001));
    return pacing;
}

std::vector<double> burstMedians(const Bursts& bursts) {
    std::vector<double> medians;
    size_t begin = 0;
    for (size_t end : bursts.burstEnds) {
        // Each burst is the slice from the previous end to this one, so burstEnds must ascend and
        // stay within the series; ends {3, 3, 5} give [0,3), an empty burst with median 0, and
        // [3,5).
        const std::vector<double> burst(bursts.frameTimesMs.begin() + static_cast<std::ptrdiff_t>(begin),
                                        bursts.frameTimesMs.begin() + static_cast<std::ptrdiff_t>(end));
        medians.push_back(summarizeFrames(burst).medianMs);
        begin = end;
    }
    return medians;
}

std::vector<double> pairedRatios(const Bursts& measured, const Bursts& reference) {
    const std::vector<double> measuredMedians = burstMedians(measured);
    const std::vector<double> referenceMedians = burstMedians(reference);
    std::vector<double> ratios;
    // Measured medians {6, 0, 9} against reference {3, 4} give {2}: the second pair is dropped for
    // its zero and the third has no partner.
    for (size_t burst = 0; burst < std::min(measuredMedians.size(), referenceMedians.size()); ++burst) {
        if (measuredMedians[burst] > 0.0 && referenceMedians[burst] > 0.0) {
            ratios.push_back(measuredMedians[burst] / referenceMedians[burst]);
        }
    }
    return ratios;
}

double bestBurstRatio(const Bursts& measured, const Bursts& reference) {
    const auto quickest = [](const Bursts& bursts) {
        double best = 0.0;
        for (double median : burstMedians(bursts)) {
            // Zero medians come from empty bursts and are ignored; measured {6, 5} and reference
            // {4, 3} give 5 / 3, about 1.67.
            if (median > 0.0 && (best == 0.0 || median < best)) {
                best = median;
            }
        }
        return best;
    };
    const double measuredBest = quickest(measured);
    const double referenceBest = quickest(reference);
    return measuredBest > 0.0 && referenceBest > 0.0 ? measuredBest / referenceBest : 0.0;
}
