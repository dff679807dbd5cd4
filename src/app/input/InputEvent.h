// One input from the player, whatever it came from: a key, the mouse, the window's focus or a
// gamepad button. The window's callbacks and the game's pad reading make them, the router decides
// where each goes. Plain data.
#pragma once

enum class InputKind {
    Key,          // `code` a GLFW key, `action` GLFW_PRESS, GLFW_RELEASE or GLFW_REPEAT
    MouseButton,  // `code` a GLFW mouse button, `action` GLFW_PRESS or GLFW_RELEASE, at (x, y)
    CursorMove,   // the cursor now at (x, y)
    Wheel,        // `wheelNotches` turned (up positive) with the cursor at (x, y)
    Focus,        // the window gained (`focused`) or lost the keyboard focus
    PadButton,    // `code` a GLFW gamepad button pressed
};

struct InputEvent {
    InputKind kind = InputKind::Key;
    int code = 0;
    int action = 0;
    int modifiers = 0;  // GLFW_MOD_* bits held with a key or mouse button
    double x = 0.0;     // the cursor in window coordinates (screen units)
    double y = 0.0;
    double wheelNotches = 0.0;
    bool focused = false;
};

inline InputEvent keyEvent(int key, int action, int modifiers = 0) {
    InputEvent event;
    event.kind = InputKind::Key;
    event.code = key;
    event.action = action;
    event.modifiers = modifiers;
    return event;
}

inline InputEvent focusEvent(bool focused) {
    InputEvent event;
    event.kind = InputKind::Focus;
    event.focused = focused;
    return event;
}

inline InputEvent padButtonEvent(int gamepadButton) {
    InputEvent event;
    event.kind = InputKind::PadButton;
    event.code = gamepadButton;
    return event;
}
