#include "app/input/PadCommands.h"

#include <GLFW/glfw3.h>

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
