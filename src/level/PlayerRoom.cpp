/*
 * Tells whether a sphere of the player's radius fits at a point. insideCorridor first checks the
 * point against the corridor's cross-section and its length. If it passes, a probe sphere that is
 * never added to the world is tested against every body of the physics world. SolidContact ignores
 * trigger and player bodies, and only contacts deeper than restingDepth count. The cheap geometric
 * test runs first, so points outside the walls never reach Bullet.
 */
#include "level/PlayerRoom.h"

#include "level/CorridorModule.h"
#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float playerRadius = 1.0f;
constexpr float restingDepth = 0.1f;

// The cross-section is octagonal, bounded by |x|, |y| and the distance across the diagonal walls.
// For example, the centre (7, 7) has x and y under 9.75 but a diagonal of 14/√2 ≈ 9.9, so it is
// outside.
bool insideCorridor(const glm::vec3& centre, int modules) {
    const float x = std::abs(centre.x);
    const float y = std::abs(centre.y);
    const float diagonal = (x + y) / std::sqrt(2.0f);
    // Along z the corridor runs from the first module's entry face to the exit face of module
    // `modules`, which is offset by modules - 1 module lengths.
    const float last = corridorModuleLength * static_cast<float>(modules - 1);
    // The centre inside the walls: a body touching one is told by the contact test.
    return std::max({x, y, diagonal}) < sectionHalfWidth && centre.z >= moduleEntryFaceZ &&
           centre.z <= last + moduleExitFaceZ;
}

struct SolidContact : btCollisionWorld::ContactResultCallback {
    bool touched = false;
    // Bodies in the Trigger or Player groups are skipped, so a trigger volume or the player's own
    // body never blocks the place.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & (CollisionGroup::Trigger | CollisionGroup::Player)) == 0;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A body resting on the floor sinks in by a little; only a real overlap counts.
        if (point.getDistance() < -restingDepth) {
            touched = true;
        }
        // The returned value is ignored by Bullet, and every contact pair is still reported, so
        // `touched` stays true once any deep overlap is seen.
        return 0.0f;
    }
};

}  // namespace

bool playerFitsAt(const glm::vec3& bodyCentre, int modules) {
    if (!insideCorridor(bodyCentre, modules)) {
        return false;
    }
    // The shape and the probe live on the stack for the one contactTest call, and the world never
    // holds them.
    btSphereShape sphere(playerRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.getWorldTransform().setOrigin(btVector3(bodyCentre.x, bodyCentre.y, bodyCentre.z));
    SolidContact contact;
    BulletPhysics::dynamicsWorld->contactTest(&probe, contact);
    return !contact.touched;
}
