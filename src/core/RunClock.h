// Times one start of the game for the best times: each level from its first playing frame to its
// exit, and the run of every level in one start: a set's levels in order, or the one level played
// alone. The Game owns one and calls it only from playing frames, so paused time never
// counts. Pure; main thread.
#pragma once

#include <optional>

// Far beyond any run (about 31 years). A longer time counts for nothing, so a record stays exact to
// the millisecond through the file's text.
constexpr long long longestRecordMilliseconds = 1'000'000'000'000;

enum class LevelEnd {
    ExitReached,  // the level's exit trigger
    Skipped,      // the next-level key: the level is not timed and the run is spoilt
};

// A level's or the run's time as one start measured it.
struct MeasuredTime {
    std::optional<double> seconds;  // to the millisecond; none when a level in it was skipped
    // Measured, longer than nothing, not beyond the longest record and without a frame in debug mode;
    // for the run, every level counts.
    bool countsForRecord = false;
};

struct LevelFinish {
    int level = 1;  // 1 .. runLevels
    // The levels of the run it ends a level of: its set's count, 1 for a level played alone.
    int runLevels = 1;
    MeasuredTime levelTime;
    MeasuredTime runTime;  // measured only when the last level was finished
};

class RunClock {
public:
    // A run of `levelCount` levels (at least one), timed one after another from level 1.
    explicit RunClock(int levelCount);

    // One playing frame of the current level, `deltaTSeconds` long. A frame in debug mode keeps the
    // level and the run from counting for a record. Does nothing once the run has ended.
    void addPlayingTime(double deltaTSeconds, bool debugMode);
    // The current level ended and the next one's time starts at zero. After the last level, and
    // after a death, the run has ended and a further finish is nothing.
    std::optional<LevelFinish> finishLevel(LevelEnd end);
    // Running out of air ends the run: the level being played gets no time.
    void playerDied();
    // The level being played was rebuilt from its edited file: its time, and the run's, count for
    // no record, as after a frame in debug mode.
    void levelEdited();

    bool ended() const { return runEnded; }
    int level() const { return currentLevel; }  // the level being timed, or the last one when ended
    // For the on-screen timer: the current level's time so far, and the time of the whole start so
    // far, skipped levels' played time included. Both stand still once the run has ended.
    double levelSeconds() const { return currentSeconds; }
    double runSeconds() const;

private:
    int levels;
    int currentLevel = 1;
    double currentSeconds = 0.0;
    long long earlierMilliseconds = 0;  // the levels before the current one
    bool levelSpoilt = false;           // a frame in debug mode, or the level rebuilt from an edited file
    bool noLevelSkipped = true;
    bool everyLevelCounts = true;
    bool runEnded = false;
};
