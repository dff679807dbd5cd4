// The timedemo's walking route through level 1: key events at fixed game times, fed through the
// game's key callback between frames. Data only; the timedemo's main replays it.
#pragma once

#include <vector>

struct RouteInput {
    double atSeconds;  // game time since the first frame
    int key;           // GLFW key code
    int action;        // GLFW_PRESS or GLFW_RELEASE
};

// From the start: walk to the first door, open it with Space, walk into the corridor up to the
// fan's bars, step aside, roll onto the side wall and walk on.
const std::vector<RouteInput>& levelOneRoute();

// Game time the route takes, including a short wait after its last input.
double levelOneRouteSeconds();
