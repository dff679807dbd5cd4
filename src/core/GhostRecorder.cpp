#include "core/GhostRecorder.h"

#include <cmath>

namespace {

// Room for ten minutes of play; a longer level grows the arrays now and then.
constexpr size_t reservedSamples = static_cast<size_t>(ghostSamplesPerSecond) * 60 * 10;
constexpr size_t reservedDoors = 64;
constexpr double sampleIntervalSeconds = 1.0 / ghostSamplesPerSecond;

}  // namespace

GhostRecorder::GhostRecorder() {
    run.samples.reserve(reservedSamples);
    run.doorSeconds.reserve(reservedDoors);
}

void GhostRecorder::start() {
    run.samples.clear();
    run.doorSeconds.clear();
    nextSampleSeconds = 0.0;
    on = true;
}

void GhostRecorder::drop() { on = false; }

void GhostRecorder::sample(double levelSeconds, const GhostSample& pose) {
    if (!on || !std::isfinite(levelSeconds)) {
        return;
    }
    if (!run.samples.empty() && levelSeconds < nextSampleSeconds) {
        return;
    }
    if (run.samples.size() == maxGhostSamples) {
        // Too long for a ghost file: the level keeps no ghost.
        on = false;
        return;
    }
    GhostSample kept = pose;
    kept.levelSeconds = static_cast<float>(levelSeconds);
    run.samples.push_back(kept);
    // Due on a steady beat, so frames that do not divide the interval still give its rate; a long
    // frame starts the beat afresh.
    nextSampleSeconds = std::fmax(nextSampleSeconds + sampleIntervalSeconds, levelSeconds);
}

void GhostRecorder::doorOpened(double levelSeconds) {
    if (on && run.doorSeconds.size() < maxGhostDoors) {
        run.doorSeconds.push_back(static_cast<float>(levelSeconds));
    }
}

std::optional<GhostRun> GhostRecorder::finish(const std::string& levelId, uint64_t levelHash,
                                              double levelSeconds) {
    if (!on || run.samples.empty()) {
        on = false;
        return std::nullopt;
    }
    on = false;
    GhostRun finished = run;
    finished.levelId = levelId;
    finished.levelHash = levelHash;
    finished.levelSeconds = levelSeconds;
    return finished;
}
