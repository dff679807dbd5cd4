/*
 * Turns GLFW key events into game commands and carries them out. keyCommand is the table: it
 * checks Escape and Alt+Enter first, then on a press the fixed keys ahead of the player's
 * bindings, and on a release only the held commands. runKeyCommand applies a command to the
 * current camera, the global game or the debug toggles. keyCallback chooses by the game's flow
 * state: in play keys go through the table, paused they go to the menu, and an end card ends on a
 * press. focusCallback only records the focus, and the ambient-floor helpers step a shared value.
 */
#include "app/KeyCallback.h"

#include "app/DebugToggles.h"
#include "app/Game.h"
#include "app/MovementActions.h"
#include "app/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/PlayerActions.h"
#include "core/Settings.h"
#include "render/Material.h"
#include "render/OpenGLDebugDrawer.h"

#include <GLFW/glfw3.h>

namespace {

// The command of a player action, whichever key it is bound to.
KeyCommand actionCommand(PlayerAction action) {
    // Run's command is chosen at each event from the current holdToRun setting, so a change to it
    // applies from the next key event.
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
            return settings.holdToRun ? KeyCommand::HoldRun : KeyCommand::ToggleRun;
        case PlayerAction::NextLevel:
            return KeyCommand::NextLevel;
        case PlayerAction::Pause:
            return KeyCommand::Pause;
    }
    return KeyCommand::Ignore;
}

// The command of the first action bound to `key`; Ignore when none is.
KeyCommand boundCommand(int key) {
    // Actions are tried in index order, so a key bound to two actions runs only the one with the
    // lower index.
    for (size_t action = 0; action < playerActionCount; ++action) {
        if (settings.keyBindings[action] == key) {
            return actionCommand(static_cast<PlayerAction>(action));
        }
    }
    return KeyCommand::Ignore;
}

// The commands whose key's release ends what its press began.
bool isHeld(KeyCommand command) {
    // These five are the only commands keyCommand passes on for a release, and a release reaches
    // them with pressed false.
    return command == KeyCommand::WalkForward || command == KeyCommand::WalkBackward ||
           command == KeyCommand::WalkRight || command == KeyCommand::WalkLeft ||
           command == KeyCommand::HoldRun;
}

// The keys no binding can move: the debug keys, the screenshot key and the Pause key.
KeyCommand fixedCommand(int key) {
    // Checked before the bindings, so a binding to one of these keys never fires.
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

// Walking moves whichever camera is current when the event arrives.
void walk(WalkDirection direction, bool pressed) { walkKey(currentCameraRef(), direction, pressed); }

}  // namespace

KeyCommand keyCommand(int key, int action, int modifiers) {
    // Escape is Quit for every action, press, release or repeat, before any other test.
    if (key == GLFW_KEY_ESCAPE) {
        return KeyCommand::Quit;
    }
    // Alt+Enter is the desktop's full-screen key, so Enter with Alt held must not skip the level.
    if (key == GLFW_KEY_ENTER && (modifiers & GLFW_MOD_ALT) != 0) {
        // Alt+Enter's release and repeats are ignored, so one press toggles full screen once.
        return action == GLFW_PRESS ? KeyCommand::ToggleFullscreen : KeyCommand::Ignore;
    }
    // Example: with Walk forward bound to W, a W press gives WalkForward, because W is not one of
    // the fixed keys.
    if (action == GLFW_PRESS) {
        const KeyCommand fixed = fixedCommand(key);
        return fixed != KeyCommand::Ignore ? fixed : boundCommand(key);
    }
    // A walking key's release stops the walk, a held run key's the run; no other release does anything.
    const KeyCommand bound = action == GLFW_RELEASE ? boundCommand(key) : KeyCommand::Ignore;
    return isHeld(bound) ? bound : KeyCommand::Ignore;
}

void runKeyCommand(KeyCommand command, bool pressed) {
    // Commands that reach the game need `game` set; only walking and HoldRun use `pressed`.
    switch (command) {
        case KeyCommand::Ignore:
            break;
        case KeyCommand::UseObject:
            game->useObject();
            break;
        case KeyCommand::TogglePhysicsDebug:
            toggleDebugMode();
            break;
        case KeyCommand::PrintCamera:
            printCamera();
            break;
        case KeyCommand::ToggleRun:
            // Flips on each press; a release never reaches this case.
            currentCameraRef().run = !currentCameraRef().run;
            break;
        case KeyCommand::HoldRun:
            holdRunKey(currentCameraRef(), pressed);
            break;
        case KeyCommand::WalkForward:
            walk(WalkDirection::Forward, pressed);
            break;
        case KeyCommand::WalkBackward:
            walk(WalkDirection::Backward, pressed);
            break;
        case KeyCommand::WalkRight:
            walk(WalkDirection::Right, pressed);
            break;
        case KeyCommand::WalkLeft:
            walk(WalkDirection::Left, pressed);
            break;
        case KeyCommand::ToggleFlashlight:
            game->toggleFlashlight();
            break;
        case KeyCommand::Quit:
            game->handle(FlowEvent::QuitKey);
            break;
        case KeyCommand::NextLevel:
            game->levelSkipRequested = true;
            break;
        case KeyCommand::Pause:
            game->handle(FlowEvent::PauseKey);
            break;
        case KeyCommand::ToggleFullscreen:
            game->window->toggleFullscreen();
            // The menu shows the window as it is; the file changes only when the menu changes it.
            settings.fullscreen = game->window->isFullscreen();
            break;
        case KeyCommand::StartTurn:
            currentCameraRef().startTurn();
            break;
        case KeyCommand::RaiseAmbientFloor:
            raiseAmbientFloor();
            break;
        case KeyCommand::LowerAmbientFloor:
            lowerAmbientFloor();
            break;
        case KeyCommand::ToggleHelp:
            toggleHelp();
            break;
        case KeyCommand::ToggleFrameTime:
            toggleFrameTime();
            break;
        case KeyCommand::ToggleWireframe:
            toggleWireframe();
            break;
        case KeyCommand::ToggleTextureFilter:
            toggleTextureFilter();
            break;
        case KeyCommand::CycleMipmapMode:
            cycleMipmapMode();
            break;
        case KeyCommand::SwitchCamera:
            switchCamera();
            break;
        case KeyCommand::ToggleDrawnObjects:
            toggleDrawnObjectsOutput();
            break;
        case KeyCommand::ToggleFrustumCulling:
            toggleFrustumCulling();
            break;
        case KeyCommand::ToggleTransparency:
            toggleTransparency();
            break;
        case KeyCommand::SaveScreenshot:
            // Taken once the frame is drawn, so it holds everything the player sees.
            game->screenshotRequested = true;
            break;
    }
}

void keyCallback(GLFWwindow*, int key, int, int action, int modifiers) {
    // Without a game (tests of the key table alone) keys act as in play.
    switch (game != nullptr ? game->flow : FlowState::Playing) {
        case FlowState::Playing:
            // The release of the Escape press that closed the menu is not a quit.
            if (key == GLFW_KEY_ESCAPE && game != nullptr && game->menuClosedByEscape) {
                game->menuClosedByEscape = false;
                if (action == GLFW_RELEASE) {
                    break;
                }
            }
            runKeyCommand(keyCommand(key, action, modifiers), action == GLFW_PRESS);
            break;
        case FlowState::Paused:
            // Releases are dropped while paused, so letting go of a walking key in the menu sends
            // no stop; pausing has already forgotten held walks.
            if (action == GLFW_RELEASE) {
                break;
            }
            // The pause key resumes, unless a Controls row is waiting for exactly that key.
            if (action == GLFW_PRESS && !game->menu.waitingForKey() &&
                keyCommand(key, action) == KeyCommand::Pause) {
                game->handle(FlowEvent::PauseKey);
                break;
            }
            // Repeats go to the menu flagged as such, so it can tell a held key from a new press.
            game->answerMenu(game->menu.pressKey(key, action == GLFW_REPEAT));
            // True only when this Escape took the flow from the menu back to play, so its release
            // is swallowed in the Playing branch.
            game->menuClosedByEscape = key == GLFW_KEY_ESCAPE && game->flow == FlowState::Playing;
            break;
        case FlowState::EndCard:
            // Only a press dismisses, so releasing a key held from play does not end the card.
            if (action == GLFW_PRESS) {
                game->endCard.dismiss();
            }
            break;
        case FlowState::Over:
            break;
    }
}

void focusCallback(GLFWwindow*, int focused) {
    if (game != nullptr) {
        // Any value other than GLFW_TRUE counts as unfocused.
        game->focused = focused == GLFW_TRUE;
    }
}

void raiseAmbientFloor() {
    // Example: 0.95 plus 0.1 is 1.05, above 1, so the floor becomes 1.0.
    const float raised = ambientFloor + 0.1f;
    ambientFloor = raised;
    if (raised > 1.0f) {
        ambientFloor = 1.0f;
    }
}

void lowerAmbientFloor() {
    const float lowered = ambientFloor - 0.1f;
    ambientFloor = lowered;
    if (lowered < 0.1f) {
        ambientFloor = -0.1f;
    }
}
