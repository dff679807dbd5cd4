// Tells mouse look when a window resize has settled. The window system moves a captured pointer
// into a window that shrank, and that motion comes with the events of the poll after the frame
// that first sees the new size; read as mouse motion, it would turn the view. One per window, fed
// once a frame by mouse look. Pure bookkeeping, no window needed.
#pragma once

class ResizeSettling {
public:
    // Takes this frame's window size in screen units; true when the two frames before had the
    // same size, so the cursor's offset is the player's own motion.
    bool settled(int windowWidth, int windowHeight);

private:
    int width = 0;            // screen units, as the last frame saw it
    int height = 0;           // screen units, as the last frame saw it
    bool heldAFrame = false;  // the last two frames both saw this size
};
