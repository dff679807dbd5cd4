/*
 * Answers Bullet's question of whether two broadphase proxies may collide, using the usual two-way
 * group/mask test. The same call raises game events, which compare whole groups and use the scene
 * object stored as the body's user pointer.
 */
#include "scenephysics/MyFilterCallback.h"

#include "core/FrameState.h"
#include "physics/CollisionGroup.h"
#include "scene/SceneObject.h"

#include <iostream>

namespace BulletPhysics {

namespace {

// The proxy of the given group when the pair is that group and the player; null otherwise.
// Whole groups are compared, so a body with more than one group bit never qualifies.
const btBroadphaseProxy* touchingPlayer(const btBroadphaseProxy* proxy0, const btBroadphaseProxy* proxy1,
                                        int group) {
    const int group0 = proxy0->m_collisionFilterGroup;
    const int group1 = proxy1->m_collisionFilterGroup;
    if (group0 == group && group1 == CollisionGroup::Player) {
        return proxy0;
    }
    if (group1 == group && group0 == CollisionGroup::Player) {
        return proxy1;
    }
    return nullptr;
}

// Relies on each body's user pointer being its scene object or null.
SceneObject* sceneObjectOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<SceneObject*>(object->getUserPointer());
}

}  // namespace

bool MyFilterCallback::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const bool collides = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                          (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;

    // Events fire whenever Bullet asks about the pair, whatever the masks answer, and never change
    // that answer.
    if (const btBroadphaseProxy* fan = touchingPlayer(proxy0, proxy1, CollisionGroup::Fan)) {
        if (SceneObject* object = sceneObjectOf(fan)) {
            object->trigger();
        }
    }
    if (const btBroadphaseProxy* trigger = touchingPlayer(proxy0, proxy1, CollisionGroup::Trigger)) {
        if (SceneObject* object = sceneObjectOf(trigger)) {
            // Returns at once, so an exit that is also collectable does nothing more.
            if (object->levelExit) {
                frameState.nextLevelRequested = true;
                return collides;
            }
            if (object->collectable) {
                std::cout << "TODO: Implement collect method (sceneobject)" << std::endl;
            }
        }
    }
    return collides;
}

}  // namespace BulletPhysics
