#include "app/overlay/FrameRateMeter.h"

#include <algorithm>
#include <functional>

void FrameRateMeter::addFrame(double frameSeconds) {
    newest = (newest + 1) % historyCapacity;
    history[newest] = frameSeconds;
    kept = std::min(kept + 1, historyCapacity);

    collectedSeconds += frameSeconds;
    ++collectedFrames;
    if (collectedSeconds >= refreshSeconds) {
        published = collectedSeconds / collectedFrames;
        const size_t frames = historyFrames();
        for (size_t frame = 0; frame < frames; ++frame) {
            sorting[frame] = framesAgo(frame);
        }
        const double slowest = slowestPercentMeanSeconds(sorting.data(), frames);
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

double slowestPercentMeanSeconds(double* frameSeconds, size_t count) {
    if (count == 0) {
        return 0.0;
    }
    const size_t slowestCount = std::max<size_t>(1, count / 100);
    double* const firstFaster = frameSeconds + slowestCount;
    std::nth_element(frameSeconds, firstFaster - 1, frameSeconds + count, std::greater<>());
    double sum = 0.0;
    for (const double* slow = frameSeconds; slow != firstFaster; ++slow) {
        sum += *slow;
    }
    return sum / static_cast<double>(slowestCount);
}
