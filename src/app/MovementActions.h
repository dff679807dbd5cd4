// Walking: key events become walking inputs on a camera with a physics body, or movement actions
// on one without. `movementActions` is process-wide; the key callback edits it between frames and
// the per-frame update runs it. Main thread only.
#pragma once

#include <vector>

class Camera;

using MovementAction = void (*)(float deltaT);

// The free camera's held walking keys, in the order they were pressed; an action may repeat.
extern std::vector<MovementAction> movementActions;

// Runs every entry in list order with the frame time in seconds.
void runMovementActions(float deltaT);

enum class WalkDirection { Forward, Backward, Right, Left };

// One press (pressed) or release of a walking key for `camera`, decided by whether it has a body
// now: a body gets its input changed and its velocity recomputed; otherwise the direction's
// action is appended on press and every occurrence of it removed on release.
void walkKey(Camera& camera, WalkDirection direction, bool pressed);
