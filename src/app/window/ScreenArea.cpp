/*
 * Rectangle arithmetic for picking the monitor under the window and for centring a window on a
 * monitor.
 */
#include "app/window/ScreenArea.h"

#include <algorithm>

bool operator==(const ScreenArea& a, const ScreenArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

long long overlapArea(const ScreenArea& a, const ScreenArea& b) {
    // Each span runs from x to x+width: a over 0..100 and b over 50..200 give min(100, 200) -
    // max(0, 50) = 50; zero or less means they do not meet.
    const long long width = std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long height = std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

size_t monitorHolding(const ScreenArea& window, const std::vector<ScreenArea>& monitors) {
    size_t best = 0;
    long long bestOverlap = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const long long overlap = overlapArea(window, monitors[i]);
        // Only a strictly larger overlap wins, so the first monitor keeps a tie, and a window on
        // no monitor leaves index 0.
        if (overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    return best;
}

ScreenArea centredIn(const ScreenArea& monitor, int width, int height) {
    if (monitor.width <= 0 || monitor.height <= 0) {
        return {monitor.x, monitor.y, width, height};
    }
    return {monitor.x + (monitor.width - width) / 2, monitor.y + (monitor.height - height) / 2, width,
            height};
}
