/*
 * Keeps a ring of recent frame times and publishes two figures each time refreshSeconds' worth of
 * frames has been added: their mean frame time and the 1% low of the last historySeconds of
 * frames. The 1% low copies that window into the scratch array first, so the reordering done by
 * slowestShareMean leaves the ring in order.
 */
#include "app/overlay/FrameRateMeter.h"

#include <algorithm>
#include <cmath>
#include <functional>

void FrameRateMeter::addFrame(double frameSeconds) {
    // newest starts at the last slot, so the first frame lands in slot 0; kept stops growing at
    // the capacity once the ring wraps.
    newest = (newest + 1) % historyCapacity;
    history[newest] = frameSeconds;
    kept = std::min(kept + 1, historyCapacity);

    collectedSeconds += frameSeconds;
    ++collectedFrames;
    if (collectedSeconds >= refreshSeconds) {
        // The mean covers only the frames since the last refresh, not the whole history.
        published = collectedSeconds / collectedFrames;
        const size_t frames = historyFrames();
        for (size_t frame = 0; frame < frames; ++frame) {
            sorting[frame] = framesAgo(frame);
        }
        const double slowest = slowestShareMean(sorting.data(), frames, 0.01);
        publishedLow = slowest > 0.0 ? 1.0 / slowest : 0.0;
        collectedSeconds = 0.0;
        collectedFrames = 0;
    }
}

size_t FrameRateMeter::historyFrames() const {
    // Summed newest first, so the window always ends at the last frame; the frame that crosses
    // historySeconds is the last one in it.
    double age = 0.0;
    size_t frames = 0;
    while (frames < kept && age < historySeconds) {
        age += framesAgo(frames);
        ++frames;
    }
    return frames;
}

double FrameRateMeter::framesAgo(size_t newestFirst) const {
    return history[(newest + historyCapacity - newestFirst) % historyCapacity];
}

size_t slowestShareCount(size_t count, double share) {
    // The tolerance keeps 1% of 300 frames at 3 where the product rounds to a hair above.
    const auto taken = static_cast<size_t>(std::ceil(static_cast<double>(count) * share - 1e-9));
    return std::min(count, std::max<size_t>(1, taken));
}

double slowestShareMean(double* frameTimes, size_t count, double share) {
    if (count == 0) {
        return 0.0;
    }
    const size_t slowestCount = slowestShareCount(count, share);
    double* const firstFaster = frameTimes + slowestCount;
    // After this the first slowestCount entries are the slowest, in no particular order, which is
    // all the sum needs.
    std::nth_element(frameTimes, firstFaster - 1, frameTimes + count, std::greater<>());
    double sum = 0.0;
    for (const double* slow = frameTimes; slow != firstFaster; ++slow) {
        sum += *slow;
    }
    return sum / static_cast<double>(slowestCount);
}
