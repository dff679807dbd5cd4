// The player's best times, the text of the file that keeps them, and what a finished level does to
// them. The file is a few key=value lines a person can read:
//     # Corvalen best times in seconds; the game rewrites this file
//     version=1
//     level1=83.412
//     level2=95.120
//     run=178.532
// Plain functions on values; core/RecordsStore.h reads and writes the file.
#pragma once

#include "core/RunClock.h"

#include <array>
#include <optional>
#include <string>

struct BestTimes {
    std::array<std::optional<double>, runLevelCount> levelSeconds;  // none until the level is timed
    std::optional<double> runSeconds;
};

// Reads the file's text into `best`. Strict about what it knows: a version line (a whole number from
// 1) is needed, a known key appears once, a time is a plain decimal number of seconds from a
// millisecond to the longest record (core/RunClock.h), taken to the millisecond, and the text ends
// with a line end. Blank lines, # notes and other keys (a later version's) are allowed and left
// alone. Returns "" with `best` set, or why the text is no records file ("line 3: level1 is not a
// time in seconds") with `best` untouched.
std::string parseBestTimes(const std::string& text, BestTimes& best);

// The text to write for `best`: `original`, a parsed file's text ("" for a new file), with each
// known time's line set, added at the end when missing; every other line stays as it was.
std::string bestTimesText(const std::string& original, const BestTimes& best);

// What one finished level means for a level or the run, for the cards.
struct TimeNews {
    std::optional<double> seconds;       // as measured; none for a skipped level and the run it spoilt
    bool countsForRecord = false;        // weighed against the best: records are on and the time counts
    bool newBest = false;                // counted and faster than the best before, or the first
    std::optional<double> previousBest;  // the best before this finish, when records are on and had one
};

// Filled in as the levels of one start end: a level's part when it ends, the run's with the last.
struct RunNews {
    std::array<TimeNews, runLevelCount> levels;
    TimeNews run;
};

// Takes `finish` into `best` and `news`. With records off (`recordsOn` false) the times are given
// but count for nothing. Returns whether a best changed, so the file is worth saving.
bool takeLevelFinish(BestTimes& best, bool recordsOn, const LevelFinish& finish, RunNews& news);
