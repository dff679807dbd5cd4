// The world's overlap filter: Bullet's group/mask rule plus the game events of the player's
// body touching a fan or entering a trigger volume. Owned by the physics world; Bullet calls it
// inside the physics step.
#pragma once

#include <btBulletCollisionCommon.h>

namespace BulletPhysics {

class MyFilterCallback : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace BulletPhysics
