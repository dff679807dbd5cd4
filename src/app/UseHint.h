// The hint below the crosshair naming what Space would do: asked once a playing frame, it casts
// the use ray the way Space does and names the usable object within reach. Held by the Game;
// needs the physics world and the camera list. Main thread only.
#pragma once

#include <btBulletCollisionCommon.h>

class MeshSceneObject;

// "Space: open the door" for a door, "Space: use the air station" for the station.
const char* useHintFor(const MeshSceneObject& usable);

class UseHint {
public:
    // The hint for the current camera, or null when Space would do nothing.
    const char* current();

private:
    btCollisionWorld::AllHitsRayResultCallback hits{btVector3(0.0f, 0.0f, 0.0f), btVector3(0.0f, 0.0f, 0.0f)};
};
