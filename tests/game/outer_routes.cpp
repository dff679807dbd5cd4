#include "outer_routes.h"

#include <GLFW/glfw3.h>

namespace {

constexpr int press = GLFW_PRESS;
constexpr int release = GLFW_RELEASE;
constexpr int W = GLFW_KEY_W;
constexpr int A = GLFW_KEY_A;  // strafes towards the side the next +45 roll turns onto
constexpr int D = GLFW_KEY_D;  // strafes towards the side the next -45 roll turns onto
constexpr int tab = GLFW_KEY_TAB;
constexpr int space = GLFW_KEY_SPACE;

}  // namespace

// Sides are named as in the play-through route: 0 the floor, 90 the +x wall. Each door is opened
// from 2.5 units before it and walked through 2.5 s later; a fan is passed on its free side.
const std::vector<OuterLevelRoute>& outerRoutes() {
    static const std::vector<OuterLevelRoute> routes = {
        // The dock: straight along the floor through both modules, the fan's floor clear of its
        // blades as the player walks in.
        {"dock.toml",
         {
             {30, W, press},
             {54, W, release},
             {60, space, press},
             {210, W, press},
             {959, W, release},
             {965, space, press},
             {1080, W, press},
             {1404, W, release},
             {1410, space, press},
             {1560, W, press},
             {2307, W, release},
             {2313, space, press},
             {2460, W, press},
         }},
        // Fanworks: two turns up the +x wall for the first fan, two over to the ceiling for the
        // second (off the wall before the window's ledge), two down to the -x wall for the third,
        // the station used from that wall as its blade lies across it, and two turns to the floor.
        {"fanworks.toml",
         {
             {30, W, press},       {54, W, release},     {60, space, press}, {210, W, press},
             {281, W, release},    {290, A, press},      {332, tab, press},  {434, tab, press},
             {494, A, release},    {520, W, press},      {736, W, release},  {742, A, press},
             {784, tab, press},    {886, tab, press},    {946, A, release},  {960, W, press},
             {1195, W, release},   {1200, A, press},     {1242, tab, press}, {1344, tab, press},
             {1404, A, release},   {1410, A, press},     {1435, A, release}, {1440, W, press},
             {1590, W, release},   {1596, space, press}, {1610, A, press},   {1652, tab, press},
             {1754, tab, press},   {1814, A, release},   {1830, W, press},   {1916, W, release},
             {1922, space, press}, {2070, W, press},
         }},
        // The gauntlet: one turn to the lower right diagonal for the first fan, two to the lower
        // left past the window's bars and the second fan, one to the floor for the doors and the
        // third fan, the station used from the floor, one turn back to the lower right for the
        // last fan, whose blades hold the player back and drain twice, and one to the floor.
        {"gauntlet.toml",
         {
             {30, W, press},       {54, W, release},     {60, space, press},   {210, W, press},
             {305, W, release},    {310, A, press},      {352, tab, press},    {412, A, release},
             {420, W, press},      {615, W, release},    {620, D, press},      {662, tab, press},
             {764, tab, press},    {824, D, release},    {830, W, press},      {1240, W, release},
             {1245, A, press},     {1287, tab, press},   {1347, A, release},   {1355, W, press},
             {1409, W, release},   {1415, space, press}, {1560, W, press},     {1884, W, release},
             {1890, space, press}, {2040, W, press},     {2510, W, release},   {2516, space, press},
             {2700, A, press},     {2742, tab, press},   {2802, A, release},   {2810, W, press},
             {3140, W, release},   {3145, D, press},     {3187, tab, press},   {3247, D, release},
             {3255, W, press},     {3341, W, release},   {3347, space, press}, {3490, W, press},
         }},
    };
    return routes;
}
