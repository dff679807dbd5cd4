#include "core/RunClock.h"

#include <cmath>

namespace {

// Times are kept to the millisecond, as the records file shows them, so the run is exactly the sum
// of its splits and a best is never beaten by a rounding alone.
long long toMilliseconds(double seconds) { return std::llround(seconds * 1000.0); }

}  // namespace

void RunClock::addPlayingTime(double deltaTSeconds, bool debugMode) {
    if (runEnded || !std::isfinite(deltaTSeconds) || deltaTSeconds <= 0.0) {
        return;
    }
    currentSeconds += deltaTSeconds;
    levelInDebugMode = levelInDebugMode || debugMode;
}

std::optional<LevelFinish> RunClock::finishLevel(LevelEnd end) {
    if (runEnded) {
        return std::nullopt;
    }
    LevelFinish finish;
    finish.level = currentLevel;
    const long long levelMilliseconds = toMilliseconds(currentSeconds);
    if (end == LevelEnd::ExitReached) {
        finish.levelTime.seconds = levelMilliseconds / 1000.0;
        finish.levelTime.countsForRecord = levelMilliseconds > 0 && !levelInDebugMode;
    }
    noLevelSkipped = noLevelSkipped && end == LevelEnd::ExitReached;
    everyLevelCounts = everyLevelCounts && finish.levelTime.countsForRecord;

    if (currentLevel == runLevelCount) {
        runEnded = true;
        if (noLevelSkipped) {
            finish.runTime.seconds = (earlierMilliseconds + levelMilliseconds) / 1000.0;
            finish.runTime.countsForRecord = everyLevelCounts;
        }
    } else {
        earlierMilliseconds += levelMilliseconds;
        ++currentLevel;
        currentSeconds = 0.0;
        levelInDebugMode = false;
    }
    return finish;
}

void RunClock::playerDied() { runEnded = true; }

double RunClock::runSeconds() const { return earlierMilliseconds / 1000.0 + currentSeconds; }
