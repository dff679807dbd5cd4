/*
 * Keeps in `last` the device the player touched most recently. hear sorts input events by kind and
 * action, and read checks each stick of a connected pad against its own dead zone. Nothing here
 * resets `last`; a call only overwrites it when it sees a touch.
 */
#include "app/input/LastInputDevice.h"

#include "app/gamepad/GamepadSticks.h"

#include <GLFW/glfw3.h>

void LastInputDevice::hear(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Key:
            // Key repeats count as touches, like presses, because only GLFW_RELEASE is left out.
            if (event.action != GLFW_RELEASE) {
                last = InputDevice::KeyboardAndMouse;
            }
            break;
        case InputKind::MouseButton:
            if (event.action == GLFW_PRESS) {
                last = InputDevice::KeyboardAndMouse;
            }
            break;
        case InputKind::Wheel:
            last = InputDevice::KeyboardAndMouse;
            break;
        case InputKind::PadButton:
            last = InputDevice::Gamepad;
            break;
        case InputKind::CursorMove:
        case InputKind::Focus:
            break;
    }
}

// A disconnected pad's axes are not read at all, so a stale reading can't claim the pad.
void LastInputDevice::read(const GamepadState& pad) {
    if (!pad.connected) {
        return;
    }
    // A stick leans when outsideDeadZone leaves either component nonzero; the axes are looked up
    // by GLFW's axis numbers.
    const auto leans = [&pad](int xAxis, int yAxis, float deadZone) {
        const StickLean lean = outsideDeadZone(
            {pad.axes[static_cast<size_t>(xAxis)], pad.axes[static_cast<size_t>(yAxis)]}, deadZone);
        return lean.x != 0.0f || lean.y != 0.0f;
    };
    // The left stick is measured against walkDeadZone and the right against lookDeadZone; once the
    // left leans, the right is not checked.
    if (leans(GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y, walkDeadZone) ||
        leans(GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y, lookDeadZone)) {
        last = InputDevice::Gamepad;
    }
}
