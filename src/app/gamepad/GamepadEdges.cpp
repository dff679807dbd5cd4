/*
 * Finds edges by comparing each reading with the one kept from the call before.
 */
#include "app/gamepad/GamepadEdges.h"

GamepadChange GamepadEdges::next(const GamepadState& now) {
    GamepadChange change;
    change.connected = now.connected && !previous.connected;
    change.lost = previous.connected && !now.connected;
    for (size_t button = 0; button < change.pressed.size(); ++button) {
        change.pressed[button] = now.connected && now.buttons[button] && !previous.buttons[button];
    }
    previous = now;
    if (!now.connected) {
        // Cleared so a button held through a reconnection reads as a new press.
        previous.buttons.fill(false);
    }
    return change;
}
