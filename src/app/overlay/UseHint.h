// The hint below the crosshair naming what the use key would do: asked once a playing frame, it
// casts the use ray the way the use key does and names the usable object within reach. Held by the Game;
// needs the physics world and the camera list. Main thread only.
#pragma once

#include "app/input/LastInputDevice.h"

#include <btBulletCollisionCommon.h>

#include <string>

class MeshSceneObject;

// What the use key does to the object: "open the door" for a door, "use the air station" for
// the station.
const char* useHintFor(const MeshSceneObject& usable);

class UseHint {
public:
    // The hint for the current camera in the words of `device`: the key the use action is bound to
    // ("Space: open the door"), or the pad's use button ("A: open the door"); null when using would
    // do nothing. Valid until the next call.
    const char* current(InputDevice device);

private:
    char hint[128] = {};
    // The pad's use buttons by name, made at the first pad hint: the table and the language stay.
    std::string padUseButtons;
    btCollisionWorld::AllHitsRayResultCallback hits{btVector3(0.0f, 0.0f, 0.0f), btVector3(0.0f, 0.0f, 0.0f)};
};
