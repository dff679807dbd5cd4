// How the game writes a run's or a level's time for the player: minutes, seconds and hundredths,
// "1:23.45", the minutes growing past 59. The end cards and the on-screen timer use it. A plain
// function; any thread may call it.
#pragma once

#include <cstddef>

// Writes `seconds` into `buffer` (cut to `size` bytes with its terminating zero, as snprintf does).
// The hundredths are cut from the time taken to the millisecond, as records keep it, rather than
// rounded: 83.419 shows as 1:23.41, as a stopwatch would. A negative or not finite time shows as zero.
void formatRunTime(char* buffer, size_t size, double seconds);
