// The timedemo's frame pacing: how even the route's frames were at each window size (median, 99th
// percentile, 1% and 0.1% lows, longest frame, each beside the median), with its aim, and the route's
// frame times written as a data file for the frame-time graph (scripts/plot-frame-times.sh).
#pragma once

#include "RouteReplay.h"

#include <ostream>
#include <string>

constexpr double pacingAim = 1.5;  // the route's 99th percentile over its median at the first size

void printPacing(std::ostream& out, const RouteRun& run);

// One line per kept frame of the route: frame number, width x height, kind, wall ms; the figures the
// graph draws as lines first, as comments. False when the file could not be written.
bool writeFrameTimes(const std::string& path, const RouteRun& run);
