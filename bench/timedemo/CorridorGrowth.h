// How a frame and a level build grow with the corridor's length: level 1 as it ships beside a
// level of `longLevelModules` of its modules in a row, each with level 1's placements. Both are
// built in turns in one running game, then each is walked from its start through its doors.
// Run by the timedemo's main on a running Game of its own; GL context current.
#pragma once

#include "RouteReplay.h"

#include <cstdint>
#include <ostream>
#include <vector>

constexpr int32_t longLevelModules = 10;

// Frames of one level: their wall and process CPU time in bursts, the game's phases and the
// objects drawn, one entry per frame.
struct LevelFrames {
    FrameSeries times;
    CostSeries costs;
    std::vector<double> drawnObjects;
};

struct CorridorGrowthRun {
    // Standing at the start, a burst after each build, the two levels in turns.
    LevelFrames shortStart;
    LevelFrames longStart;
    std::vector<double> shortBuildMs;  // one per build, wall time of the level change
    std::vector<double> longBuildMs;
    // The walk: the play-through's level-1 route; on the long level it goes on through the next
    // module's entry door. The doors each walk opened, and whether the short one reached its exit.
    LevelFrames shortWalk;
    LevelFrames longWalk;
    int32_t shortWalkDoors = 0;
    int32_t longWalkDoors = 0;
    bool shortWalkReachedExit = false;
};

CorridorGrowthRun measureCorridorGrowth(Game& running);
void printCorridorGrowth(std::ostream& out, const CorridorGrowthRun& run);
