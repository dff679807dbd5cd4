/*
 * Turns walking key events into changes on a bodied camera's forwardInput and strafeInput, or into
 * entries of the process-wide movementActions list. heldWalks and heldRun remember which presses
 * were seen, so a release only undoes a press that happened. walkKey and holdRunKey take each key
 * event. forgetHeldWalks drops that record without touching any camera. releaseHeldWalks sends a
 * release for every direction and for the run key through the same paths, so only the held ones
 * act.
 */
#include "app/input/MovementActions.h"

#include "camera/Camera.h"

#include <algorithm>
#include <array>
#include <cstdint>

// walkKey adds a direction only when it was not already held, so each held direction has a single
// entry here.
std::vector<MovementAction> movementActions;

void runMovementActions(float deltaT) {
    // The function pointers are copied and called in the order the keys were pressed.
    for (MovementAction action : movementActions) {
        action(deltaT);
    }
}

namespace {

// Indexed by WalkDirection: whether the current camera has seen that direction's press.
std::array<bool, 4> heldWalks{};
// Whether the run key's press was seen while runs are held.
bool heldRun = false;

// The return after the switch only covers a value outside the four directions.
MovementAction actionFor(WalkDirection direction) {
    switch (direction) {
        case WalkDirection::Forward:
            return moveForward;
        case WalkDirection::Backward:
            return moveBackward;
        case WalkDirection::Right:
            return moveRight;
        case WalkDirection::Left:
            return moveLeft;
    }
    return moveForward;
}

// Forward and Right add `step`, while Backward and Left subtract it. Opposite keys held together
// therefore cancel: W then S raises forwardInput by one and lowers it by one again.
// applyWalkVelocity recomputes the velocity after every change.
void changeBodyInput(Camera& camera, WalkDirection direction, int32_t step) {
    switch (direction) {
        case WalkDirection::Forward:
            camera.forwardInput += step;
            break;
        case WalkDirection::Backward:
            camera.forwardInput -= step;
            break;
        case WalkDirection::Right:
            camera.strafeInput += step;
            break;
        case WalkDirection::Left:
            camera.strafeInput -= step;
            break;
    }
    camera.applyWalkVelocity();
}

}  // namespace

void walkKey(Camera& camera, WalkDirection direction, bool pressed) {
    bool& held = heldWalks[static_cast<size_t>(direction)];
    if (held == pressed) {
        return;
    }
    held = pressed;
    // The path is chosen by whether the camera has a body at this moment, not when the key went
    // down.
    if (camera.body != nullptr) {
        changeBodyInput(camera, direction, pressed ? 1 : -1);
        return;
    }
    const MovementAction action = actionFor(direction);
    if (pressed) {
        movementActions.push_back(action);
    } else {
        // Erase-remove drops every entry equal to this direction's function.
        movementActions.erase(std::remove(movementActions.begin(), movementActions.end(), action),
                              movementActions.end());
    }
}

void holdRunKey(Camera& camera, bool pressed) {
    if (heldRun == pressed) {
        return;
    }
    heldRun = pressed;
    // Sets run rather than flipping it, so a release always leaves the camera walking.
    camera.run = pressed;
}

// Only the record and the list are cleared; a camera's forwardInput, strafeInput and run stay as
// they are.
void forgetHeldWalks() {
    heldWalks.fill(false);
    heldRun = false;
    movementActions.clear();
}

void releaseHeldWalks(Camera& camera) {
    // Each release acts only for a direction still marked held and passes the others through
    // unchanged, so the record ends all false.
    for (WalkDirection direction :
         {WalkDirection::Forward, WalkDirection::Backward, WalkDirection::Right, WalkDirection::Left}) {
        walkKey(camera, direction, false);
    }
    holdRunKey(camera, false);
}
