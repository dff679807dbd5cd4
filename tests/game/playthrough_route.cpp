#include "playthrough_route.h"

#include <GLFW/glfw3.h>

namespace {

constexpr int press = GLFW_PRESS;
constexpr int release = GLFW_RELEASE;
constexpr int W = GLFW_KEY_W;
constexpr int A = GLFW_KEY_A;  // strafes towards the side the next +45 roll turns onto
constexpr int S = GLFW_KEY_S;
constexpr int D = GLFW_KEY_D;  // strafes towards the side the next -45 roll turns onto
constexpr int tab = GLFW_KEY_TAB;
constexpr int space = GLFW_KEY_SPACE;

}  // namespace

// Sides are named by the angle of their outward direction about the corridor axis, 0 for the floor,
// 90 for the +x wall; a roll turn only starts 2.7 units or more off a side's middle. Every fan
// leaves exactly one side free of its two rings of bars (135 plus the fan's own turn), and its
// blades clear that side for 5 s of every 9 s, starting 2.5 s before each multiple of 9 s of its
// spin. Space and Tab act on their press alone.
const std::vector<RouteInput>& playthroughRoute() {
    static const std::vector<RouteInput> route = {
        // Level 1. Up to the door (2.5 units ahead) and open it; it takes 3 s to rise.
        {1, 30, W, press},
        {1, 54, W, release},
        {1, 60, space, press},
        {1, 210, W, press},
        // Past the doorway: three turns up the +x wall to the upper right diagonal (side 135).
        {1, 300, W, release},
        {1, 300, A, press},
        {1, 342, tab, press},
        {1, 444, tab, press},
        {1, 546, tab, press},
        {1, 606, A, release},
        // Towards the ceiling, clear of the ring's bar on the +x wall; wait for the fan's blades.
        {1, 618, A, press},
        {1, 624, A, release},
        {1, 894, W, press},
        // Through the bars and the fan at z 10, then on to the ceiling and the upper left side (225),
        // where the air station's blade will be when the player gets there.
        {1, 1140, A, press},
        {1, 1191, tab, press},
        {1, 1332, tab, press},
        {1, 1440, A, release},
        // Against the station's blade at z 48: use it, and once more when the refills have run.
        {1, 1512, W, release},
        {1, 1512, space, press},
        {1, 1698, space, press},
        // Step away from the blade, walk past it and turn three times down to the floor.
        {1, 1704, D, press},
        {1, 1734, D, release},
        {1, 1740, W, press},
        {1, 1818, A, press},
        {1, 1836, W, release},
        {1, 1884, tab, press},
        {1, 1986, tab, press},
        {1, 2088, tab, press},
        {1, 2148, A, release},
        // Into the middle for the doorway, up to the exit door, open it and walk into the exit.
        {1, 2160, A, press},
        {1, 2165, A, release},
        {1, 2172, W, press},
        {1, 2220, W, release},
        {1, 2220, space, press},
        {1, 2340, W, press},

        // Level 2; W is still held from level 1 and walks up to the door.
        {2, 30, space, press},
        // The first fan (z 10, turned 180) is free on the lower left diagonal (side 315).
        {2, 180, W, release},
        {2, 180, D, press},
        {2, 216, tab, press},
        {2, 276, D, release},
        {2, 282, D, press},
        {2, 286, D, release},
        {2, 372, W, press},
        // The second fan (z 17, turned 90) is free on the upper left diagonal (225), two turns on.
        {2, 498, W, release},
        {2, 510, D, press},
        {2, 546, tab, press},
        {2, 648, tab, press},
        {2, 708, D, release},
        {2, 720, D, press},
        {2, 724, D, release},
        {2, 936, W, press},
        // The third fan (z 30, turned 270) is free on the lower right diagonal (45): four turns on.
        {2, 1008, W, release},
        {2, 1008, A, press},
        {2, 1050, tab, press},
        {2, 1152, tab, press},
        {2, 1254, tab, press},
        {2, 1356, tab, press},
        {2, 1416, A, release},
        {2, 1422, A, press},
        {2, 1429, A, release},
        {2, 1440, W, press},
        // Past it, into the station's blade (z 38), which is turning through this side: use it twice.
        {2, 1602, A, press},
        {2, 1633, A, release},
        {2, 1656, W, release},
        {2, 1656, space, press},
        {2, 1848, space, press},
        // Back off the blade and turn four times, over the window ledge on the -x wall, to side 225
        // for the last fan (z 50, turned 90).
        {2, 2034, S, press},
        {2, 2052, S, release},
        {2, 2052, D, press},
        {2, 2130, tab, press},
        {2, 2232, tab, press},
        {2, 2334, tab, press},
        {2, 2451, tab, press},
        {2, 2511, D, release},
        {2, 2520, D, press},
        {2, 2523, D, release},
        {2, 2532, W, press},
        // Past the station and the last fan, three turns down to the floor and out as in level 1.
        {2, 2754, W, release},
        {2, 2754, A, press},
        {2, 2790, tab, press},
        {2, 2892, tab, press},
        {2, 2994, tab, press},
        {2, 3054, A, release},
        {2, 3066, A, press},
        {2, 3071, A, release},
        {2, 3078, W, press},
        {2, 3134, W, release},
        {2, 3134, space, press},
        {2, 3252, W, press},
    };
    return route;
}

int32_t routeWaitFrame(int32_t level) {
    // On the floor before the exit's doorway, between the last roll turn and lining up.
    return level == 1 ? 2154 : 3060;
}

const std::vector<RouteSnapshot>& playthroughSnapshots() {
    static const std::vector<RouteSnapshot> snapshots = {
        {1, 20, "start"},         {1, 250, "entry-door-open"},
        {1, 630, "on-side-135"},  {1, 966, "between-the-blades"},
        {1, 1560, "air-station"}, {1, 2230, "exit-door-opening"},
        {1, 2410, "exit-tunnel"}, {2, 20, "start"},
        {2, 450, "first-fan"},    {2, 980, "second-fan"},
        {2, 1560, "third-fan"},   {2, 1700, "air-station"},
        {2, 2700, "last-fan"},    {2, 3300, "exit-tunnel"},
    };
    return snapshots;
}
