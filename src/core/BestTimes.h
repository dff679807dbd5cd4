// The player's best times, the text of the file that keeps them, and what a finished level does to
// them. The file is a few key=value lines a person can read: the first set's levels and run under
// level1, level2 and run, a level played alone from its file under that level's id (deep), and
// every other set's levels and run under its set id (outer.dock, outer.run):
//     # Corvalen best times in seconds; the game rewrites this file
//     version=1
//     level1=83.412
//     level2=95.120
//     run=178.532
//     deep=61.250
//     outer.dock=40.125
//     outer.run=150.000
// Plain functions on values; core/RecordsStore.h reads and writes the file.
#pragma once

#include "core/RunClock.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The first set's levels that keep the file's own keys, level1 and level2.
constexpr size_t firstSetKeyedLevels = 2;

struct BestTimes {
    // The first set's level1 and level2; none until the level is timed.
    std::array<std::optional<double>, firstSetKeyedLevels> levelSeconds;
    std::optional<double> runSeconds;  // the first set's run
    // The levels played alone from their files, by level id; never the shipped levels' or the run's.
    std::map<std::string, double> levelIdSeconds;
    // Every other set's levels and runs, by set key ("outer.dock", "outer.run").
    std::map<std::string, double> setSeconds;
};

// The keys a set's levels and its run keep their bests under, in play order.
struct RunKeys {
    std::vector<std::string> levels;
    std::string run;
};

// The key of the level at `levelIndex` (from 0) of a set: level1 and level2 for the first set's
// first two, "<setId>.<levelId>" for any other.
std::string setLevelKey(bool firstSet, const std::string& setId, size_t levelIndex,
                        const std::string& levelId);
// "run" for the first set, "<setId>.run" for any other.
std::string setRunKey(bool firstSet, const std::string& setId);
// A key of another set's level or run: two level ids joined by one '.'.
bool isSetKey(const std::string& key);

// The best kept under `key` (level1, run, deep, outer.dock...), none when there is none.
std::optional<double> bestSecondsFor(const BestTimes& best, const std::string& key);

// Each key's better time of the two, every key of either kept.
BestTimes betterOfEach(const BestTimes& first, const BestTimes& second);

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
// ends with a line end. Any key that is a level id other than the file's own keys is a level's time,
// any set key (isSetKey) a set's.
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
    std::vector<TimeNews> levels;  // one a level of the run, as its levels end
    TimeNews run;
};

// Takes `finish` of a set's run into `best` under `keys` and into `news`. With records off
// (`recordsOn` false) the times are given but count for nothing. A finish of a run of another length
// than the keys' (a level played alone) is nothing here. Returns whether a best changed, so the file
// is worth saving.
bool takeLevelFinish(BestTimes& best, bool recordsOn, const LevelFinish& finish, const RunKeys& keys,
                     RunNews& news);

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

// The same for a set's level chosen and played alone: its time is weighed under the set's key for
// it (setLevelKey), level1 and level2 for the first set's.
SingleLevelNews takeChosenLevelFinish(BestTimes& best, bool recordsOn, const std::string& key,
                                      const MeasuredTime& measured);
