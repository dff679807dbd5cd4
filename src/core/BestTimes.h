// The player's best times and the text of the file that keeps them. The file is a few key=value
// lines a person can read:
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
// 1) is needed, a known key appears once, a time is a plain decimal number of seconds of at least a
// millisecond, taken to the millisecond, and the text ends with a line end. Blank lines, # notes and
// other keys (a later version's) are allowed and left alone. Returns "" with `best` set, or why the
// text is no records file ("line 3: level1 is not a time in seconds") with `best` untouched.
std::string parseBestTimes(const std::string& text, BestTimes& best);

// The text to write for `best`: `original`, a parsed file's text ("" for a new file), with each
// known time's line set, added at the end when missing; every other line stays as it was.
std::string bestTimesText(const std::string& original, const BestTimes& best);
