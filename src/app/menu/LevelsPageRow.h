// One row of the pause menu's Levels page as the game hands it over: a set's heading, one of its
// levels, or a set or level file that cannot be played, with why. Names, best times and reasons come
// already in the player's language or as data; the menu shows them as given. Plain data built by
// the game; any thread.
#pragma once

#include <cstddef>
#include <string>

enum class LevelsRowKind {
    Set,    // a set's heading: its name and the best time of a whole run
    Level,  // a level of the set above: its name and best time; activated, it asks to start it
};

struct LevelsPageRow {
    LevelsRowKind kind = LevelsRowKind::Level;
    std::string name;          // the set's or level's name, or the file's name when it cannot be read
    std::string bestTime;      // e.g. "1:23.41" or "—"; empty shows "no best yet"
    std::string brokenReason;  // one line on why it cannot be played; empty when it can
    size_t setIndex = 0;       // handed back as given when the row's level is asked for
    size_t levelIndex = 0;

    // A level that reads and may be started; every other row is greyed or a heading.
    bool playable() const { return kind == LevelsRowKind::Level && brokenReason.empty(); }
};
