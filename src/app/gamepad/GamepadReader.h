// The only place that asks GLFW about gamepads: the extra mappings at start-up and one reading a
// frame. Everything else works on GamepadState. Main thread, with GLFW initialised.
#pragma once

#include "app/gamepad/GamepadState.h"

#include <ostream>

// Adds the player's gamecontrollerdb.txt (beside the settings file, when there is one) and the
// SDL_GAMECONTROLLERCONFIG variable's mappings to GLFW's own; bad lines are said on `errors`.
void loadGamepadMappings(std::ostream& errors);

// The first connected joystick that has a gamepad mapping; not connected when there is none.
GamepadState readGamepad();
