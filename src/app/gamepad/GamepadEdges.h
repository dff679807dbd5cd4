// What one pad reading changed against the one before: the presses (a held button acts once) and
// a connection made or lost. The Game keeps one GamepadEdges and feeds it every reading; main
// thread only.
#pragma once

#include "app/gamepad/GamepadState.h"

#include <array>

struct GamepadChange {
    bool connected = false;  // a pad is there now that was not before
    bool lost = false;       // the pad that was there is gone
    // Indexed by GLFW_GAMEPAD_BUTTON_*: down now, up in the reading before.
    std::array<bool, gamepadButtonCount> pressed{};
};

class GamepadEdges {
public:
    // Compares `now` with the last reading and keeps it. A pad that is not connected holds nothing,
    // so a button held through a reconnection counts again.
    GamepadChange next(const GamepadState& now);

private:
    GamepadState previous;
};
