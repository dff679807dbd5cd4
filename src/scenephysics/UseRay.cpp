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

constexpr float rayLength = 20.0f;
constexpr float reach = 3.0f;

btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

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
    const btVector3 from = toBullet(camera.position);
    const btVector3 to = from + rayLength * toBullet(camera.viewDirection());
    btCollisionWorld::AllHitsRayResultCallback hits(from, to);
    hits.m_collisionFilterGroup = CollisionGroup::Usable;
    hits.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    dynamicsWorld->rayTest(from, to, hits);
    return hits;
}

MeshSceneObject* usedObject(const btVector3& from, const btCollisionWorld::AllHitsRayResultCallback& hits) {
    for (int i = 0; i < hits.m_collisionObjects.size(); ++i) {
        if (MeshSceneObject* object = usableOwner(hits.m_collisionObjects[i])) {
            return from.distance(hits.m_hitPointWorld[i]) <= reach ? object : nullptr;
        }
    }
    return nullptr;
}

void useObject() {
    const Camera& camera = currentCameraRef();
    const btCollisionWorld::AllHitsRayResultCallback hits = castUseRay(camera);
    MeshSceneObject* object = usedObject(hits.m_rayFromWorld, hits);
    if (object == nullptr) {
        return;
    }
    object->trigger();
    playObjectSound(object->soundName, object->soundEngine);
}

}  // namespace BulletPhysics
