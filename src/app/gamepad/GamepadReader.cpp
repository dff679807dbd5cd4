/*
 * Connects GLFW to the pad code. Mapping lines from the player's file, then from the environment,
 * pass through addMappingLines with GLFW's updater as the add call. Each frame's reading copies
 * the state of the first usable pad.
 */
#include "app/gamepad/GamepadReader.h"

#include "app/gamepad/GamepadMappings.h"
#include "core/RegularFile.h"
#include "core/StartupFiles.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

// Keeps the copy loops in readGamepad within GLFW's state arrays.
static_assert(gamepadAxisCount == GLFW_GAMEPAD_AXIS_LAST + 1);
static_assert(gamepadButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1);

namespace {

bool addToGlfw(const std::string& line) { return glfwUpdateGamepadMappings(line.c_str()) == GLFW_TRUE; }

}  // namespace

void loadGamepadMappings(std::ostream& errors) {
    const std::string path = gamepadMappingsPath(settingsSavePath());
    std::string text;
    // A missing or unreadable file is passed over without a message.
    if (!path.empty() && readRegularFile(path, text)) {
        addMappingLines(text, path, addToGlfw, errors);
    }
    if (const char* variable = std::getenv("SDL_GAMECONTROLLERCONFIG")) {
        addMappingLines(variable, "SDL_GAMECONTROLLERCONFIG", addToGlfw, errors);
    }
}

GamepadState readGamepad() {
    GamepadState reading;
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        GLFWgamepadstate state;
        // Only a joystick with a mapping whose state reads back counts; the break keeps the
        // lowest-numbered such joystick.
        if (glfwJoystickIsGamepad(joystick) == GLFW_TRUE &&
            glfwGetGamepadState(joystick, &state) == GLFW_TRUE) {
            reading.connected = true;
            const char* name = glfwGetGamepadName(joystick);
            reading.name = name != nullptr ? name : "";
            for (size_t axis = 0; axis < reading.axes.size(); ++axis) {
                reading.axes[axis] = state.axes[axis];
            }
            for (size_t button = 0; button < reading.buttons.size(); ++button) {
                reading.buttons[button] = state.buttons[button] == GLFW_PRESS;
            }
            break;
        }
    }
    return reading;
}
