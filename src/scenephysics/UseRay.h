// The use ray: Space makes the player use the first usable object the current camera looks at.
// Main thread, from the use key, never during the physics step; the world must exist.
#pragma once

#include "audio/SoundHandle.h"

#include <btBulletCollisionCommon.h>

class Camera;
class MeshSceneObject;

namespace BulletPhysics {

// What the use ray chose: null when nothing was within reach; its sound's handle.
struct UsedObject {
    MeshSceneObject* object = nullptr;
    SoundHandle sound;
};

// Casts the use ray and triggers the chosen object: its flag, the play line, its sound.
UsedObject useObject();

// Every hit of the 20-unit ray from the camera's eye along its view, in Bullet's order. Only
// bodies whose mask admits usable objects are hit; walls do not hide what lies behind them.
btCollisionWorld::AllHitsRayResultCallback castUseRay(const Camera& camera);
// The same into a result kept by the caller, emptied first; a kept result reuses its arrays, so
// asking every frame does not allocate.
void castUseRay(const Camera& camera, btCollisionWorld::AllHitsRayResultCallback& hits);

// The first hit usable object if it lies within reach (3 units) of `from`, else null; a usable
// object out of reach ends the search.
MeshSceneObject* usedObject(const btVector3& from, const btCollisionWorld::AllHitsRayResultCallback& hits);

}  // namespace BulletPhysics
