// The fixed debug keys carried out: physics debug lines (1), the camera print (2), the brightness
// floor (Page Up, Page Down) and the function-key toggles. Main thread, between frames; F3, F4, F5
// and F9 change GL state, so they need the game's context current.
#pragma once

#include "app/input/KeyCommands.h"

// Carries out `command` when it is a debug command; returns false for any other, leaving it to
// the caller.
bool runDebugCommand(KeyCommand command);

// Page Up and Page Down on `ambientFloor`, in single precision: up stops at 1, and any result
// below 0.1 on the way down becomes -0.1.
void raiseAmbientFloor();
void lowerAmbientFloor();
