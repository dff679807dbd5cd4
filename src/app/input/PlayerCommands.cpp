/*
 * Dispatches the commands that move the camera. Walking and the held run go through
 * MovementActions, so their presses and releases pair up. ToggleRun and StartTurn act on the
 * current camera directly.
 */
#include "app/input/PlayerCommands.h"

#include "app/input/MovementActions.h"
#include "camera/CameraList.h"

namespace {

void walk(WalkDirection direction, bool pressed) { walkKey(currentCameraRef(), direction, pressed); }

}  // namespace

bool runPlayerCommand(KeyCommand command, bool pressed) {
    switch (command) {
        case KeyCommand::ToggleRun:
            // Flips on every call whatever `pressed` says; keyCommand only gives ToggleRun for a
            // press, never for a repeat or a release.
            currentCameraRef().run = !currentCameraRef().run;
            return true;
        case KeyCommand::HoldRun:
            // holdRunKey ignores a release that has no press, so a release after a camera switch
            // changes nothing.
            holdRunKey(currentCameraRef(), pressed);
            return true;
        case KeyCommand::WalkForward:
            walk(WalkDirection::Forward, pressed);
            return true;
        case KeyCommand::WalkBackward:
            walk(WalkDirection::Backward, pressed);
            return true;
        case KeyCommand::WalkRight:
            walk(WalkDirection::Right, pressed);
            return true;
        case KeyCommand::WalkLeft:
            walk(WalkDirection::Left, pressed);
            return true;
        case KeyCommand::StartTurn:
            // The camera is looked up again for each command, so the command always reaches
            // whichever camera is current now.
            currentCameraRef().startTurn();
            return true;
        default:
            return false;
    }
}
