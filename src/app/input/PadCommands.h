// The pad's one button table: which command a button's press runs while playing and which menu
// key it stands for while paused. Plain functions over GLFW's gamepad button numbers.
#pragma once

#include "app/input/KeyCommands.h"

#include <optional>

// The command a button's press runs while playing; Ignore for a button without one.
KeyCommand playingCommandFor(int gamepadButton);

// The menu key (GLFW key code) a button's press stands for while paused: the D-pad for the arrows,
// A for Enter, B for Escape; none for the rest.
std::optional<int> menuKeyFor(int gamepadButton);
