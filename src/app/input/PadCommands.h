// The pad's one button table: which command a button's press runs while playing, which menu
// key it stands for while paused, and the buttons' names for the window's words. Plain functions
// over GLFW's gamepad button numbers; the names are in the player's language, so those are for the
// main thread.
#pragma once

#include "app/input/KeyCommands.h"

#include <optional>
#include <string>

// The command a button's press runs while playing; Ignore for a button without one.
KeyCommand playingCommandFor(int gamepadButton);

// The menu key (GLFW key code) a button's press stands for while paused: the D-pad for the arrows,
// A for Enter, B for Escape; none for the rest.
std::optional<int> menuKeyFor(int gamepadButton);

// A button by the Xbox pad's letters and labels ("A", "LB", "Start", "left stick click") in the
// player's language; "?" for a number that is no button.
const char* padButtonName(int gamepadButton);

// The names of the buttons whose press runs `command` while playing, in GLFW's order and apart by
// ", " ("LB, left stick click"); empty when no button does.
std::string padButtonsFor(KeyCommand command);

// The same for the buttons that stand for the menu key `menuKey` (a GLFW key code) while paused.
std::string padButtonsForMenuKey(int menuKey);
