// The routes through the Outer Ring's three levels: every key event a player makes from a level's
// start to its exit, each at a fixed frame of 1/60 s. Data only; the outer set test replays them.
#pragma once

#include <cstdint>
#include <vector>

struct RouteKey {
    int32_t frame;  // counted from the level's first frame; delivered just before that frame runs
    int key;        // GLFW key code
    int action;     // GLFW_PRESS or GLFW_RELEASE
};

struct OuterLevelRoute {
    const char* file;            // in the set's folder
    std::vector<RouteKey> keys;  // in frame order
};

// In the set's play order.
const std::vector<OuterLevelRoute>& outerRoutes();
