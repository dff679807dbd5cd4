// The play-through route: every key event a player makes from the start of level 1 to the end of
// level 2, each at a fixed frame, plus the frames worth a picture. Data only; the play-through test
// replays it through the key callback with a fixed frame time of 1/60 s.
#pragma once

#include <cstdint>
#include <vector>

constexpr double routeFrameSeconds = 1.0 / 60.0;

struct RouteInput {
    int32_t level;  // 1 or 2
    int32_t frame;  // counted from the level's first frame; delivered just before that frame runs
    int key;        // GLFW key code
    int action;     // GLFW_PRESS or GLFW_RELEASE
};

// In frame order within each level, level 1 first.
const std::vector<RouteInput>& playthroughRoute();

// A frame of `level` where the player holds no key and has passed every fan and air station, so the
// rest of the route may wait there as long as it likes: a slower run of the same route.
int32_t routeWaitFrame(int32_t level);

struct RouteSnapshot {
    int32_t level;
    int32_t frame;  // after this frame has run
    const char* name;
};

const std::vector<RouteSnapshot>& playthroughSnapshots();
