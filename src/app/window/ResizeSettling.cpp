/*
 * A new size reads unsettled on the frame that sees it and on the next; the third frame at that
 * size is settled.
 */
#include "app/window/ResizeSettling.h"

bool ResizeSettling::settled(int windowWidth, int windowHeight) {
    if (windowWidth != width || windowHeight != height) {
        width = windowWidth;
        height = windowHeight;
        heldAFrame = false;
        return false;
    }
    const bool wasHeld = heldAFrame;
    heldAFrame = true;
    return wasHeld;
}
