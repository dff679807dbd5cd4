#include "app/input/KeyCommands.h"

#include <GLFW/glfw3.h>

namespace {

// The command of a player action, whichever key it is bound to.
KeyCommand actionCommand(PlayerAction action, const Settings& values) {
    switch (action) {
        case PlayerAction::WalkForward:
            return KeyCommand::WalkForward;
        case PlayerAction::WalkBackward:
            return KeyCommand::WalkBackward;
        case PlayerAction::WalkLeft:
            return KeyCommand::WalkLeft;
        case PlayerAction::WalkRight:
            return KeyCommand::WalkRight;
        case PlayerAction::RollTurn:
            return KeyCommand::StartTurn;
        case PlayerAction::Use:
            return KeyCommand::UseObject;
        case PlayerAction::Flashlight:
            return KeyCommand::ToggleFlashlight;
        case PlayerAction::Run:
            return values.holdToRun ? KeyCommand::HoldRun : KeyCommand::ToggleRun;
        case PlayerAction::NextLevel:
            return KeyCommand::NextLevel;
        case PlayerAction::Pause:
            return KeyCommand::Pause;
    }
    return KeyCommand::Ignore;
}

// The command of the first action bound to `key`; Ignore when none is.
KeyCommand boundCommand(int key, const Settings& values) {
    for (size_t action = 0; action < playerActionCount; ++action) {
        if (values.keyBindings[action] == key) {
            return actionCommand(static_cast<PlayerAction>(action), values);
        }
    }
    return KeyCommand::Ignore;
}

// The commands whose key's release ends what its press began.
bool isHeld(KeyCommand command) {
    return command == KeyCommand::WalkForward || command == KeyCommand::WalkBackward ||
           command == KeyCommand::WalkRight || command == KeyCommand::WalkLeft ||
           command == KeyCommand::HoldRun;
}

// The keys no binding can move: the debug keys, the screenshot key and the Pause key.
KeyCommand fixedCommand(int key) {
    switch (key) {
        case GLFW_KEY_1:
            return KeyCommand::TogglePhysicsDebug;
        case GLFW_KEY_2:
            return KeyCommand::PrintCamera;
        case GLFW_KEY_PAUSE:
            return KeyCommand::Pause;
        case GLFW_KEY_PAGE_UP:
            return KeyCommand::RaiseAmbientFloor;
        case GLFW_KEY_PAGE_DOWN:
            return KeyCommand::LowerAmbientFloor;
        case GLFW_KEY_F1:
            return KeyCommand::ToggleHelp;
        case GLFW_KEY_F2:
            return KeyCommand::ToggleFrameTime;
        case GLFW_KEY_F3:
            return KeyCommand::ToggleWireframe;
        case GLFW_KEY_F4:
            return KeyCommand::ToggleTextureFilter;
        case GLFW_KEY_F5:
            return KeyCommand::CycleMipmapMode;
        case GLFW_KEY_F6:
            return KeyCommand::SwitchCamera;
        case GLFW_KEY_F7:
            return KeyCommand::ToggleDrawnObjects;
        case GLFW_KEY_F8:
            return KeyCommand::ToggleFrustumCulling;
        case GLFW_KEY_F9:
            return KeyCommand::ToggleTransparency;
        case GLFW_KEY_F12:
            return KeyCommand::SaveScreenshot;
        default:
            return KeyCommand::Ignore;
    }
}

}  // namespace

KeyCommand keyCommand(int key, int action, int modifiers, const Settings& values) {
    if (key == GLFW_KEY_ESCAPE) {
        return KeyCommand::Quit;
    }
    // Alt+Enter is the desktop's full-screen key, so Enter with Alt held must not skip the level.
    if (key == GLFW_KEY_ENTER && (modifiers & GLFW_MOD_ALT) != 0) {
        return action == GLFW_PRESS ? KeyCommand::ToggleFullscreen : KeyCommand::Ignore;
    }
    if (action == GLFW_PRESS) {
        const KeyCommand fixed = fixedCommand(key);
        return fixed != KeyCommand::Ignore ? fixed : boundCommand(key, values);
    }
    // A walking key's release stops the walk, a held run key's the run; no other release does anything.
    const KeyCommand bound = action == GLFW_RELEASE ? boundCommand(key, values) : KeyCommand::Ignore;
    return isHeld(bound) ? bound : KeyCommand::Ignore;
}
