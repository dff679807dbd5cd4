/*
 * A fixed list of timed key presses and releases for level 1, built once on the first call and
 * returned by reference, plus the route's total game time.
 */
#include "Route.h"

#include <GLFW/glfw3.h>

const std::vector<RouteInput>& levelOneRoute() {
    static const std::vector<RouteInput> route = {
        {0.5, GLFW_KEY_W, GLFW_PRESS},      {1.2, GLFW_KEY_W, GLFW_RELEASE},
        {1.4, GLFW_KEY_SPACE, GLFW_PRESS},  {1.5, GLFW_KEY_SPACE, GLFW_RELEASE},
        // The door takes 3 s to rise.
        {4.6, GLFW_KEY_W, GLFW_PRESS},      {9.0, GLFW_KEY_W, GLFW_RELEASE},
        {9.0, GLFW_KEY_D, GLFW_PRESS},      {9.8, GLFW_KEY_D, GLFW_RELEASE},
        {10.0, GLFW_KEY_TAB, GLFW_PRESS},   {10.1, GLFW_KEY_TAB, GLFW_RELEASE},
        {11.0, GLFW_KEY_W, GLFW_PRESS},     {14.0, GLFW_KEY_W, GLFW_RELEASE},
    };
    return route;
}

// Ends one second after the last input at 14.0 s.
double levelOneRouteSeconds() { return 15.0; }
