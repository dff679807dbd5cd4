// Rectangles on the desktop in screen coordinates, and the choices made with them when the window
// goes full screen and back. Pure arithmetic; the Window calls it with what GLFW reports.
#pragma once

#include <cstddef>
#include <vector>

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool operator==(const ScreenArea& a, const ScreenArea& b);

// The shared part's size in square screen units; 0 when the two do not meet.
long long overlapArea(const ScreenArea& a, const ScreenArea& b);

// The index of the monitor that holds most of the window: the first on a tie, and 0 when the
// window lies on none of them. `monitors` must not be empty.
size_t monitorHolding(const ScreenArea& window, const std::vector<ScreenArea>& monitors);

// A window of the given size in the middle of `monitor`; at its top left corner when the monitor's
// size is unknown (empty).
ScreenArea centredIn(const ScreenArea& monitor, int width, int height);
