// Mouse look: the cursor's motion since the last frame turns the current camera, then the cursor
// goes back to the window centre. Run first in every frame's update, on the main thread.
#pragma once

#include "app/window/Window.h"

class Camera;

// The player's look settings: a factor on the rate of 0.1 degrees per pixel, and whether moving
// the mouse forward looks down.
struct LookRate {
    float sensitivity = 1.0f;
    bool inverted = false;
};

// Width and height halved in integer division (rounded towards zero).
WindowCentre windowCentre(int windowWidth, int windowHeight);

// Turns `camera` by the cursor's offset from `home`, where the cursor was put the frame before,
// scaled and inverted by `rate`. Needs no window.
void lookFromCursor(Camera& camera, WindowCentre home, double cursorX, double cursorY, LookRate rate);

// Reads the game window's cursor, turns the current camera by the settings' look rate and puts
// the cursor at the centre of the window's present size. In the two frames that see a new window
// size the cursor is not read, so a resize never turns the view; without the keyboard focus
// (`windowFocused` false) the cursor belongs to another window and is left alone. Returns whether
// the cursor had moved off the centre, that is whether the player moved the mouse.
bool mouseLook(bool windowFocused);
