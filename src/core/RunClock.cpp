/*
 * Adds up playing seconds per level and rounds each finished level once to whole milliseconds.
 * Those milliseconds are summed into the run, so the run equals its splits exactly. Flags record
 * whether the current level was spoilt, whether any level was skipped or did not count, and
 * whether the run has ended; finishLevel reads them and moves on to the next level.
 */
#include "core/RunClock.h"

#include <cmath>

namespace {

// Times are kept to the millisecond, as the records file shows them, so the run is exactly the sum
// of its splits and a best is never beaten by a rounding alone.
long long toMilliseconds(double seconds) { return std::llround(seconds * 1000.0); }

bool isRecordLength(long long milliseconds) {
    return milliseconds > 0 && milliseconds <= longestRecordMilliseconds;
}

}  // namespace

RunClock::RunClock(int levelCount) : levels(levelCount < 1 ? 1 : levelCount) {}

void RunClock::addPlayingTime(double deltaTSeconds, bool debugMode) {
    if (runEnded || !std::isfinite(deltaTSeconds) || deltaTSeconds <= 0.0) {
        return;
    }
    currentSeconds += deltaTSeconds;
    levelSpoilt = levelSpoilt || debugMode;
}

std::optional<LevelFinish> RunClock::finishLevel(LevelEnd end) {
    if (runEnded) {
        return std::nullopt;
    }
    LevelFinish finish;
    finish.level = currentLevel;
    finish.runLevels = levels;
    // For example, 12.3456 seconds becomes 12346 ms, which is stored as 12.346.
    const long long levelMilliseconds = toMilliseconds(currentSeconds);
    if (end == LevelEnd::ExitReached) {
        finish.levelTime.seconds = levelMilliseconds / 1000.0;
        finish.levelTime.countsForRecord = isRecordLength(levelMilliseconds) && !levelSpoilt;
    }
    // A skipped level leaves levelTime empty and countsForRecord false, so it also clears
    // everyLevelCounts.
    noLevelSkipped = noLevelSkipped && end == LevelEnd::ExitReached;
    everyLevelCounts = everyLevelCounts && finish.levelTime.countsForRecord;

    if (currentLevel == levels) {
        runEnded = true;
        if (noLevelSkipped) {
            // The run time is the sum of the rounded splits, not a rounding of the total seconds.
            const long long runMilliseconds = earlierMilliseconds + levelMilliseconds;
            finish.runTime.seconds = runMilliseconds / 1000.0;
            finish.runTime.countsForRecord = everyLevelCounts && isRecordLength(runMilliseconds);
        }
    } else {
        earlierMilliseconds += levelMilliseconds;
        ++currentLevel;
        currentSeconds = 0.0;
        levelSpoilt = false;
    }
    return finish;
}

void RunClock::playerDied() { runEnded = true; }

void RunClock::levelEdited() { levelSpoilt = true; }

double RunClock::runSeconds() const { return earlierMilliseconds / 1000.0 + currentSeconds; }
