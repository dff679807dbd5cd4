/*
 * Maps GLFW gamepad button numbers three ways, each with a switch table: to a playing command, to
 * a menu key and to a translated name. padButtonsFor and padButtonsForMenuKey invert the first two
 * tables. They test every button number from 0 up to gamepadButtonCount and join the names of the
 * buttons that match. The hint text therefore follows the tables, with no second list to keep in
 * step.
 */
#include "app/input/PadCommands.h"

#include "app/gamepad/GamepadState.h"
#include "core/Translation.h"

#include <GLFW/glfw3.h>

#include <functional>

// Both the left stick click and the left bumper give ToggleRun, so its hint names two buttons; no
// button gives HoldRun or any walk command.
KeyCommand playingCommandFor(int gamepadButton) {
    switch (gamepadButton) {
        case GLFW_GAMEPAD_BUTTON_A:
            return KeyCommand::UseObject;
        // B sits under the right thumb beside A, where a quick dodge-like move is expected.
        case GLFW_GAMEPAD_BUTTON_B:
            return KeyCommand::StartTurn;
        case GLFW_GAMEPAD_BUTTON_X:
            return KeyCommand::ToggleFlashlight;
        case GLFW_GAMEPAD_BUTTON_LEFT_THUMB:
        case GLFW_GAMEPAD_BUTTON_LEFT_BUMPER:
            return KeyCommand::ToggleRun;
        case GLFW_GAMEPAD_BUTTON_START:
            return KeyCommand::Pause;
        case GLFW_GAMEPAD_BUTTON_BACK:
            return KeyCommand::ToggleHelp;
        default:
            return KeyCommand::Ignore;
    }
}

// A and B also run UseObject and StartTurn while playing; which table applies is up to the caller.
std::optional<int> menuKeyFor(int gamepadButton) {
    switch (gamepadButton) {
        case GLFW_GAMEPAD_BUTTON_DPAD_UP:
            return GLFW_KEY_UP;
        case GLFW_GAMEPAD_BUTTON_DPAD_DOWN:
            return GLFW_KEY_DOWN;
        case GLFW_GAMEPAD_BUTTON_DPAD_LEFT:
            return GLFW_KEY_LEFT;
        case GLFW_GAMEPAD_BUTTON_DPAD_RIGHT:
            return GLFW_KEY_RIGHT;
        case GLFW_GAMEPAD_BUTTON_A:
            return GLFW_KEY_ENTER;
        case GLFW_GAMEPAD_BUTTON_B:
            return GLFW_KEY_ESCAPE;
        default:
            return std::nullopt;
    }
}

// Each name goes through translatedIn with the context "gamepad button"; the fallback "?" is not
// translated.
const char* padButtonName(int gamepadButton) {
    switch (gamepadButton) {
        case GLFW_GAMEPAD_BUTTON_A:
            return translatedIn("gamepad button", "A");
        case GLFW_GAMEPAD_BUTTON_B:
            return translatedIn("gamepad button", "B");
        case GLFW_GAMEPAD_BUTTON_X:
            return translatedIn("gamepad button", "X");
        case GLFW_GAMEPAD_BUTTON_Y:
            return translatedIn("gamepad button", "Y");
        case GLFW_GAMEPAD_BUTTON_LEFT_BUMPER:
            return translatedIn("gamepad button", "LB");
        case GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER:
            return translatedIn("gamepad button", "RB");
        case GLFW_GAMEPAD_BUTTON_BACK:
            return translatedIn("gamepad button", "Back");
        case GLFW_GAMEPAD_BUTTON_START:
            return translatedIn("gamepad button", "Start");
        case GLFW_GAMEPAD_BUTTON_GUIDE:
            return translatedIn("gamepad button", "Guide");
        case GLFW_GAMEPAD_BUTTON_LEFT_THUMB:
            return translatedIn("gamepad button", "left stick click");
        case GLFW_GAMEPAD_BUTTON_RIGHT_THUMB:
            return translatedIn("gamepad button", "right stick click");
        case GLFW_GAMEPAD_BUTTON_DPAD_UP:
            return translatedIn("gamepad button", "D-pad up");
        case GLFW_GAMEPAD_BUTTON_DPAD_RIGHT:
            return translatedIn("gamepad button", "D-pad right");
        case GLFW_GAMEPAD_BUTTON_DPAD_DOWN:
            return translatedIn("gamepad button", "D-pad down");
        case GLFW_GAMEPAD_BUTTON_DPAD_LEFT:
            return translatedIn("gamepad button", "D-pad left");
        default:
            return "?";
    }
}

namespace {

// Goes through the button numbers in ascending order and puts ", " before every name but the
// first, so the names come in GLFW's numbering order.
std::string namesOfButtons(const std::function<bool(int gamepadButton)>& chosen) {
    std::string names;
    for (int button = 0; button < static_cast<int>(gamepadButtonCount); ++button) {
        if (chosen(button)) {
            names += (names.empty() ? "" : ", ") + std::string(padButtonName(button));
        }
    }
    return names;
}

}  // namespace

std::string padButtonsFor(KeyCommand command) {
    // Asking for Ignore collects every button that has no playing command, Y among them.
    return namesOfButtons([command](int button) { return playingCommandFor(button) == command; });
}

std::string padButtonsForMenuKey(int menuKey) {
    // An optional compared with an int is false when it is empty, so buttons without a menu key
    // never match.
    return namesOfButtons([menuKey](int button) { return menuKeyFor(button) == menuKey; });
}
