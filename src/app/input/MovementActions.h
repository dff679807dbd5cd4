// Walking: key events become walking inputs on a camera with a physics body, or movement actions
// on one without. `movementActions` and the record of held walking keys are process-wide; the walking
// keys edit them between frames and the per-frame update runs the actions. Main thread only.
#pragma once

#include <vector>

class Camera;

using MovementAction = void (*)(float deltaT);

// The free camera's held walking keys, in the order they were pressed.
extern std::vector<MovementAction> movementActions;

// Runs every entry in list order with the frame time in seconds.
void runMovementActions(float deltaT);

enum class WalkDirection { Forward, Backward, Right, Left };

// One press (pressed) or release of a walking key for `camera`, the current one, decided by whether
// it has a body now: a body gets its input changed and its velocity recomputed; otherwise the
// direction's action is added on press and removed on release. A press and its release pair up:
// a press of a held direction and a release of one not held change nothing.
void walkKey(Camera& camera, WalkDirection direction, bool pressed);

// One press or release of the run key while it is held to run: the press runs, its release walks
// again. Like a walking key, a press while held and a release without its press change nothing.
void holdRunKey(Camera& camera, bool pressed);

// Forgets every held walking key and a held run key and clears the movement actions, so their
// releases change nothing. The camera switch calls it: a key pressed for one camera must not move the other.
void forgetHeldWalks();

// Undoes every held walking key's press on `camera`, and a held run key's, as if each had been
// released, then forgets them. Pausing calls it: keys let go while the game stood still are never
// seen by it.
void releaseHeldWalks(Camera& camera);
