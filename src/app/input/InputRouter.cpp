/*
 * Routes by event kind first. Focus always goes to Focus, and pad buttons and pointer events
 * depend only on the mode. Keys also pass through the per-key record of the mode they were pressed
 * in. After that, routeKey maps them to commands, menu keys or the end card.
 */
#include "app/input/InputRouter.h"

#include "app/input/PadCommands.h"

#include <GLFW/glfw3.h>

namespace {

InputRoute to(InputTarget target) {
    InputRoute route;
    route.target = target;
    return route;
}

InputRoute command(KeyCommand asked, bool pressed) {
    // Ignore means no command, so the route stays Nowhere.
    if (asked == KeyCommand::Ignore) {
        return {};
    }
    InputRoute route = to(InputTarget::Command);
    route.command = asked;
    route.pressed = pressed;
    return route;
}

InputRoute menuKey(int key, bool repeated) {
    InputRoute route = to(InputTarget::MenuKey);
    route.menuKey = key;
    route.repeated = repeated;
    return route;
}

bool inMenu(InputMode mode) { return mode == InputMode::Menu || mode == InputMode::MenuWaitingForKey; }

// Alt, Ctrl and Super chords belong to the desktop; Shift and the lock keys do not count.
bool isChord(int modifiers) { return (modifiers & (GLFW_MOD_ALT | GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) != 0; }

InputRoute routePadButton(int button, InputMode mode) {
    switch (mode) {
        case InputMode::Playing:
            // A pad button event is always a press, so the command runs pressed.
            return command(playingCommandFor(button), true);
        case InputMode::Menu:
        case InputMode::MenuWaitingForKey: {
            if (button == GLFW_GAMEPAD_BUTTON_START) {
                return command(KeyCommand::Pause, true);
            }
            // A row waiting for its key wants a key; B still cancels the wait.
            const std::optional<int> key = menuKeyFor(button);
            // While a row waits, only a button whose menu key is Escape passes; a button with no
            // menu key is dropped in either menu mode.
            if (!key || (mode == InputMode::MenuWaitingForKey && *key != GLFW_KEY_ESCAPE)) {
                return {};
            }
            return menuKey(*key, false);
        }
        case InputMode::EndCard:
            // Any pad button dismisses the end card.
            return to(InputTarget::EndCard);
        case InputMode::Closed:
            break;
    }
    return {};
}

InputRoute routePointer(const InputEvent& event, InputMode mode) {
    // Outside the menu the mouse and wheel mean nothing.
    if (!inMenu(mode)) {
        return {};
    }
    switch (event.kind) {
        case InputKind::CursorMove:
            return to(InputTarget::MenuPointerMove);
        case InputKind::Wheel:
            return to(InputTarget::MenuWheel);
        default:
            break;
    }
    // Only the left button makes menu presses and releases; other buttons are dropped.
    if (event.code != GLFW_MOUSE_BUTTON_LEFT) {
        return {};
    }
    return to(event.action == GLFW_RELEASE ? InputTarget::MenuPointerRelease : InputTarget::MenuPointerPress);
}

}  // namespace

InputRoute InputRouter::route(const InputEvent& event, InputMode mode) {
    switch (event.kind) {
        case InputKind::Key:
            break;
        case InputKind::Focus:
            return to(InputTarget::Focus);
        case InputKind::PadButton:
            return routePadButton(event.code, mode);
        case InputKind::MouseButton:
        case InputKind::CursorMove:
        case InputKind::Wheel:
            return routePointer(event, mode);
    }
    // Codes outside the table, such as GLFW's unknown key -1, skip the press record and route by
    // mode alone.
    if (event.code < 0 || event.code >= keyCodeCount) {
        return routeKey(event, mode);
    }
    std::optional<InputMode>& held = pressedIn[static_cast<size_t>(event.code)];
    if (event.action == GLFW_PRESS) {
        held = mode;
        return routeKey(event, mode);
    }
    // Example: Escape pressed in Menu resumes play, and its release arrives in Playing. That
    // differs from the held Menu, so the release goes Nowhere.
    const bool crossedModes = held.has_value() && *held != mode;
    // Repeats keep the record so each later repeat is still checked; only the release clears it.
    if (event.action == GLFW_RELEASE) {
        held.reset();
    }
    return crossedModes ? InputRoute{} : routeKey(event, mode);
}

InputRoute InputRouter::routeKey(const InputEvent& event, InputMode mode) const {
    const int key = event.code;
    const int action = event.action;
    switch (mode) {
        case InputMode::Playing:
            // Releases and repeats yield pressed false; whether any command results comes from
            // keyCommand.
            return command(keyCommand(key, action, event.modifiers), action == GLFW_PRESS);
        case InputMode::Menu:
        case InputMode::MenuWaitingForKey:
            if (isChord(event.modifiers)) {
                // Alt+Enter switches full screen here as in play; no other chord is a menu command.
                const KeyCommand chord = keyCommand(key, action, event.modifiers);
                return chord == KeyCommand::ToggleFullscreen ? command(chord, true) : InputRoute{};
            }
            // Menu keys act on press and repeat; releases are not heard.
            if (action == GLFW_RELEASE) {
                return {};
            }
            if (mode == InputMode::MenuWaitingForKey) {
                // Binding takes any key pressed, Escape included, but no repeat.
                return action == GLFW_PRESS ? menuKey(key, false) : InputRoute{};
            }
            // The event's modifiers are not passed here, unlike in play.
            if (action == GLFW_PRESS && keyCommand(key, action) == KeyCommand::Pause) {
                return command(KeyCommand::Pause, true);
            }
            return menuKey(key, action == GLFW_REPEAT);
        case InputMode::EndCard:
            // Repeats and releases on the end card are dropped; only a press dismisses it.
            return action == GLFW_PRESS ? to(InputTarget::EndCard) : InputRoute{};
        case InputMode::Closed:
            break;
    }
    return {};
}
