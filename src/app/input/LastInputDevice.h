// Which of the player's devices was touched last, the keyboard and mouse or the gamepad, so the
// window's hints can name that device's keys or buttons. The Game keeps one and tells it of every
// input event, every pad reading and every mouse-look turn; main thread only.
#pragma once

#include "app/gamepad/GamepadState.h"
#include "app/input/InputEvent.h"

enum class InputDevice {
    KeyboardAndMouse,
    Gamepad,
};

class LastInputDevice {
public:
    // A key pressed or repeated, a mouse button pressed or the wheel turned is the keyboard and
    // mouse; a pad button pressed is the pad. Releases, the focus and cursor moves (the game's own
    // warps of the cursor make those too) change nothing.
    void hear(const InputEvent& event);
    // The pad, when either stick leans past its dead zone; a stick drifting inside it is no touch.
    void read(const GamepadState& pad);
    // The mouse moved the view.
    void mouseMoved() { last = InputDevice::KeyboardAndMouse; }

    InputDevice device() const { return last; }

private:
    InputDevice last = InputDevice::KeyboardAndMouse;
};
