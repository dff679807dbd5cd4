// Mouse look: the cursor's offset from the window centre turns the current camera, then the
// cursor goes back to the centre. Run first in every frame's update, on the main thread.
#pragma once

class Camera;

struct WindowCentre {
    int x = 0;  // pixels, width / 2 rounded towards zero
    int y = 0;  // pixels, height / 2 rounded towards zero
};

// Turns `camera` by the cursor's offset from the integer-halved window centre and returns that
// centre, where the cursor has to be put back. Needs no window.
WindowCentre lookFromCursor(Camera& camera, int windowWidth, int windowHeight, double cursorX,
                            double cursorY);

// Reads the game window's size and cursor, turns the current camera and recentres the cursor.
void mouseLook();
