// The names keys go by in the settings file and on the controls screen ("W", "Space", "Left Shift",
// "Keypad 5", "F10"), for GLFW key codes, and which keys no action may take. Plain functions over a
// table built once; any thread may call them.
#pragma once

#include <optional>
#include <string_view>

// The key's name; nullptr for a key without one (GLFW_KEY_UNKNOWN, codes GLFW does not define).
// Printable keys go by their character on a US layout ("3", ";", "[").
const char* keyName(int glfwKey);

// The key of a name exactly as keyName gives it, nothing else: "space" or " W" name no key.
std::optional<int> keyFromName(std::string_view name);

// Keys that stay fixed: Escape (the menu's back), F1 to F12, 1, 2, Page Up and Page Down (the debug
// keys) and Pause (always pauses).
bool isReservedKey(int glfwKey);

// Keys the menu moves and activates with: Up, Down, Left, Right, Enter, Keypad Enter and Space. The
// pause key may be none of them, since in the menu it resumes before the menu sees it.
bool isMenuKey(int glfwKey);
