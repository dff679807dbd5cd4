// One reading of a gamepad, as GLFW's gamepad state gives it: the seam between the pad and the
// game. The GLFW reader (app/GamepadReader.h) fills it once a frame; tests fill it themselves.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// GLFW's gamepad axes and buttons (GLFW_GAMEPAD_AXIS_LAST + 1, GLFW_GAMEPAD_BUTTON_LAST + 1), kept
// here so the headers need not pull in GLFW's and with it GL's.
constexpr size_t gamepadAxisCount = 6;
constexpr size_t gamepadButtonCount = 15;

struct GamepadState {
    bool connected = false;
    std::string name;  // the pad's name as its mapping gives it; empty when none is connected
    // Indexed by GLFW_GAMEPAD_AXIS_*: sticks -1 to 1 (up and left negative), triggers -1 (let go) to 1.
    std::array<float, gamepadAxisCount> axes{};
    // Indexed by GLFW_GAMEPAD_BUTTON_*: held or not.
    std::array<bool, gamepadButtonCount> buttons{};
};
