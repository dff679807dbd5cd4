/*
 * Works out what the player uses: casts a ray from the current camera, keeps every hit, and picks
 * the first usable mesh object among them if it is near enough. It then triggers that object and
 * plays its sound.
 */
#include "scenephysics/UseRay.h"

#include "audio/SoundPlayback.h"
#include "camera/CameraList.h"
#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"
#include "physics/PhysicsTemplate.h"
#include "scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

namespace BulletPhysics {

namespace {

// Hits between reach and this length still count: a usable object 5 units away stops the search
// and yields nothing.
constexpr float rayLength = 20.0f;
constexpr float reach = 3.0f;

btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

// Usable means a mesh object whose template is in the Usable group. Any other user pointer, null
// included, gives null.
MeshSceneObject* usableOwner(const btCollisionObject* object) {
    auto* mesh = dynamic_cast<MeshSceneObject*>(static_cast<SceneObject*>(object->getUserPointer()));
    if (mesh == nullptr || mesh->physicsTemplate == nullptr ||
        mesh->physicsTemplate->group != CollisionGroup::Usable) {
        return nullptr;
    }
    return mesh;
}

}  // namespace

btCollisionWorld::AllHitsRayResultCallback castUseRay(const Camera& camera) {
    btCollisionWorld::AllHitsRayResultCallback hits(btVector3(0.0f, 0.0f, 0.0f), btVector3(0.0f, 0.0f, 0.0f));
    castUseRay(camera, hits);
    return hits;
}

void castUseRay(const Camera& camera, btCollisionWorld::AllHitsRayResultCallback& hits) {
    hits.m_rayFromWorld = toBullet(camera.position);
    hits.m_rayToWorld = hits.m_rayFromWorld + rayLength * toBullet(camera.viewDirection());
    // Bullet's all-hits result only appends, so the arrays are emptied and the single-hit fields
    // set back to a fresh result's values.
    hits.m_collisionObjects.resize(0);
    hits.m_hitNormalWorld.resize(0);
    hits.m_hitPointWorld.resize(0);
    hits.m_hitFractions.resize(0);
    hits.m_collisionObject = nullptr;
    hits.m_closestHitFraction = 1.0f;
    // Bullet tests the ray's group against each body's mask, and AllFilter lets every body group
    // through the other way.
    hits.m_collisionFilterGroup = CollisionGroup::Usable;
    hits.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    dynamicsWorld->rayTest(hits.m_rayFromWorld, hits.m_rayToWorld, hits);
}

MeshSceneObject* usedObject(const btVector3& from, const btCollisionWorld::AllHitsRayResultCallback& hits) {
    for (int i = 0; i < hits.m_collisionObjects.size(); ++i) {
        if (MeshSceneObject* object = usableOwner(hits.m_collisionObjects[i])) {
            return from.distance(hits.m_hitPointWorld[i]) <= reach ? object : nullptr;
        }
    }
    return nullptr;
}

UsedObject useObject() {
    const Camera& camera = currentCameraRef();
    const btCollisionWorld::AllHitsRayResultCallback hits = castUseRay(camera);
    MeshSceneObject* object = usedObject(hits.m_rayFromWorld, hits);
    if (object == nullptr) {
        return {};
    }
    object->trigger();
    return {object, playObjectSound(object->soundName, object->soundEngine)};
}

}  // namespace BulletPhysics
