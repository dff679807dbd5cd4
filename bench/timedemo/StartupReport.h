// The timedemo's start-up figures: a game started in the open window up to its first frame, with
// the time of each step from the start-up record (core/StartupTimes.h). Run once, first, on the
// timedemo's window, so it sees the process's first start as a player's game does.
#pragma once

#include "core/StartupTimes.h"

#include <ostream>

class Window;

struct StartupRun {
    double windowMs = 0.0;          // from the process start: settings, window and GL context
    double gameBuiltMs = 0.0;       // startGame and the main loop's set-up
    double firstFrameMs = 0.0;      // the first frame, glyph atlases built in it included
    StartupTimes steps;             // as the record held them after the first frame
    double firstFrameFontMs = 0.0;  // of steps.fontMs, what the first frame took

    double totalMs() const { return windowMs + gameBuiltMs + firstFrameMs; }
};

// Starts a game in `window` (opened `windowMs` after the process started), runs its first frame and
// deletes it again.
StartupRun measureStartup(Window& window, double windowMs);

// The start-up line with its aim, then the time of each step.
void printStartup(std::ostream& out, const StartupRun& run);
