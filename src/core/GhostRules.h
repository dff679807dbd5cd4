// When a finished level's recording becomes the level's ghost, and how a split against the ghost
// reads. Plain functions; main thread.
#pragma once

#include "core/GhostFile.h"
#include "core/RunClock.h"

#include <string>

// A recording of a level finished and timed (a time that counts for a record as its clock measured
// it) is kept when it set a best time, or when the level has no ghost that fits it: a best time
// never blocks a ghost.
bool keepsAsGhost(const MeasuredTime& levelTime, bool newBest, GhostFit existing);

// How the player stands against the ghost at a door or an exit, taken to the hundredth as the timer
// shows times.
enum class SplitSide { Ahead, Behind, Even };

struct Split {
    SplitSide side = SplitSide::Even;
    std::string text;  // "−0:01.24 ahead", "+0:00.80 behind", "±0:00.00 even", in the player's language
};

Split splitAgainstGhost(double playerSeconds, double ghostSeconds);
