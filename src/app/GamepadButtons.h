// What the pad's buttons do, without a pad: the presses since the last reading (a held button acts
// once), a connection made or lost, and which command or menu key each button stands for. The Game
// keeps one GamepadEdges and feeds it every reading; main thread only.
#pragma once

#include "app/GamepadState.h"
#include "app/KeyCallback.h"

#include <array>
#include <optional>

// What one reading changed against the one before.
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

// The command a button's press runs while playing; Ignore for a button without one.
KeyCommand playingCommandFor(int gamepadButton);

// The menu key (GLFW key code) a button's press stands for while paused: the D-pad for the arrows,
// A for Enter, B for Escape; none for the rest.
std::optional<int> menuKeyFor(int gamepadButton);
