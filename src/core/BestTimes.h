// The player's best times, the text of the file that keeps them, and what a finished level does to
// them. The file is a few key=value lines a person can read, a level played alone from its file
// under that level's id (deep):
//     # Corvalen best times in seconds; the game rewrites this file
//     version=1
//     level1=83.412
//     level2=95.120
//     run=178.532
//     deep=61.250
// Plain functions on values; core/RecordsStore.h reads and writes the file.
#pragma once

#include "core/RunClock.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

struct BestTimes {
    std::array<std::optional<double>, runLevelCount> levelSeconds;  // none until the level is timed
    std::optional<double> runSeconds;
    // The levels played alone from their files, by level id; never the shipped levels' or the run's.
    std::map<std::string, double> levelIdSeconds;
};

constexpr size_t maxLevelIdLength = 32;

// A level id: one to maxLevelIdLength of a-z, 0-9, '-' and '_'.
bool isLevelId(const std::string& text);

// Why a level played alone under `levelId` can keep no best time in the file, or "" when it can: an id
// that is no level id, or one of the file's own keys (version, level1, level2, run), for a player's
// file must never overwrite a shipped level's best.
std::string whyLevelIdKeepsNoBest(const std::string& levelId);

// Reads the file's text into `best`. Strict about what it knows: a version line (a whole number from
// 1) is needed, a known key or level id appears once, a time is a plain decimal number of seconds
// from a millisecond to the longest record (core/RunClock.h), taken to the millisecond, and the text
// ends with a line end. Any key that is a level id other than the file's own keys is a level's time.
// Blank lines, # notes and other keys (a later version's) are allowed and left alone. Returns "" with
// `best` set, or why the text is no records file ("line 3: level1 is not a time in seconds") with
// `best` untouched.
std::string parseBestTimes(const std::string& text, BestTimes& best);

// The text to write for `best`: `original`, a parsed file's text ("" for a new file), with each
// known time's and level id's line set, added at the end when missing; every other line stays as it
// was.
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
// but count for nothing. A finish of another run than the normal one (a level played alone) is
// nothing here. Returns whether a best changed, so the file is worth saving.
bool takeLevelFinish(BestTimes& best, bool recordsOn, const LevelFinish& finish, RunNews& news);

// What a level played alone made of its best, for its end card and the console.
struct SingleLevelNews {
    TimeNews time;
    // With records on, why the level keeps no best (whyLevelIdKeepsNoBest) as one console line
    // ("Best time not kept: ..."): its time is then shown alone. "" otherwise.
    std::string notKept;
};

// Takes the time `measured` of a level played alone (its LevelFinish's levelTime) into
// `best.levelIdSeconds` under `levelId`; the shipped levels' and the run's bests are never touched,
// whatever the id. With records off the time is given but counts for nothing. `news.time.newBest`
// says whether a best changed, so the file is worth saving.
SingleLevelNews takeSingleLevelFinish(BestTimes& best, bool recordsOn, const std::string& levelId,
                                      const MeasuredTime& measured);
