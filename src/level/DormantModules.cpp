/*
 * Maps every object of each module subtree to its module, and gathers each module's doors, sorted
 * along z, and its non-static physics bodies. Each frame it turns the player's eye into a module
 * index and decides, module by module, whether the doors in between are open. When a module
 * changes state, its bodies are forced to sleep or get back the activation state recorded for
 * them. Time a module spends asleep is banked and handed back in the frame it wakes.
 */
#include "level/DormantModules.h"

#include "level/CorridorModule.h"
#include "physics/BulletPhysics.h"
#include "scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

void collectDoors(const SceneObject& object, const Mesh* doorMesh,
                  std::vector<const MeshSceneObject*>& doors) {
    // Doors are searched below plain and mesh children alike, including the children of a door
    // itself.
    for (const SceneObject* plain : object.plainChildren) {
        collectDoors(*plain, doorMesh, doors);
    }
    for (const MeshSceneObject* meshObject : object.meshChildren) {
        if (meshObject->mesh == doorMesh) {
            doors.push_back(meshObject);
        }
        collectDoors(*meshObject, doorMesh, doors);
    }
}

void mapOwners(const SceneObject& object, size_t module, std::unordered_map<const void*, size_t>& owners) {
    // The keys are object addresses, matched later against the user pointers the physics bodies
    // carry.
    owners[&object] = module;
    for (const auto& child : object.children) {
        mapOwners(*child, module, owners);
    }
}

// Open, opening, or used this frame and about to open.
bool isOpen(const MeshSceneObject& door) {
    return door.triggered || door.animationTransform != glm::mat4(1.0f);
}

}  // namespace

void DormantModules::attach(const std::vector<SceneObject*>& moduleRoots, const Mesh* doorMesh) {
    modules.assign(moduleRoots.size(), Module{});
    awakeModules.assign(moduleRoots.size(), true);
    std::unordered_map<const void*, size_t> owners;
    for (size_t index = 0; index < moduleRoots.size(); ++index) {
        mapOwners(*moduleRoots[index], index, owners);
        collectDoors(*moduleRoots[index], doorMesh, modules[index].doors);
        // The entry bulkhead's door lies nearer the row's start.
        std::sort(modules[index].doors.begin(), modules[index].doors.end(),
                  [](const MeshSceneObject* a, const MeshSceneObject* b) {
                      // Sorting by the translation's z puts the entry door first, which reachable
                      // reads as doors.front().
                      return a->worldTransform[3].z < b->worldTransform[3].z;
                  });
    }
    const btCollisionObjectArray& bodies = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    for (int index = 0; index < bodies.size(); ++index) {
        btCollisionObject* body = bodies[index];
        const auto owner = owners.find(body->getUserPointer());
        // Bodies that belong to no module object, e.g. the skybox's, and static bodies are never
        // put to sleep here.
        if (owner != owners.end() && !body->isStaticObject()) {
            modules[owner->second].bodies.push_back(body);
        }
    }
}

bool DormantModules::reachable(size_t module, size_t playerModule) const {
    const size_t near = std::min(module, playerModule);
    const size_t far = std::max(module, playerModule);
    // The doors from the player's module to this one: the near module's far door, both doors of
    // each module in between and the far module's near door.
    for (size_t between = near; between <= far && near != far; ++between) {
        for (const MeshSceneObject* door : modules[between].doors) {
            // A module with a single door treats it as its entry door.
            const bool entry = door == modules[between].doors.front();
            const bool onTheWay = (between != near || !entry) && (between != far || entry);
            // The module's own door towards the player is seen, closed or not.
            if (onTheWay && between != module && !isOpen(*door)) {
                return false;
            }
        }
    }
    return true;
}

bool DormantModules::follow(const glm::vec3& eye, double deltaT, bool allInSight) {
    if (modules.empty()) {
        return false;
    }
    // e.g. eye.z = 100 gives (100 + 14.5) / 89 ≈ 1.29, which floors to module 1. An eye before the
    // first module or past the last clamps to index 0 or to the last index.
    const float along = std::floor((eye.z - moduleEntryFaceZ) / corridorModuleLength);
    const auto playerModule =
        static_cast<size_t>(std::clamp(along, 0.0f, static_cast<float>(modules.size() - 1)));
    bool changed = false;
    for (size_t index = 0; index < modules.size(); ++index) {
        Module& module = modules[index];
        const bool awakeNow = allInSight || reachable(index, playerModule);
        if (awakeNow != awakeModules[index]) {
            changed = true;
            awakeModules[index] = awakeNow;
            if (awakeNow) {
                wake(module);
            } else {
                fallAsleep(module);
            }
        }
        if (awakeNow) {
            // e.g. a module asleep for three frames of 0.016 s has banked 0.048 s, and its waking
            // frame runs 0.064 s. The frame in which it falls asleep is already banked.
            module.secondsToRun = deltaT + module.sleptSeconds;
            module.sleptSeconds = 0.0;
        } else {
            module.secondsToRun = 0.0;
            module.sleptSeconds += deltaT;
        }
    }
    return changed;
}

void DormantModules::fallAsleep(Module& module) {
    module.asleep.clear();
    for (btCollisionObject* body : module.bodies) {
        // The state is recorded so wake can restore it exactly, whether the body was active,
        // sleeping or kept from deactivating; forcing the new state overrides Bullet's own
        // deactivation rules.
        module.asleep.push_back({body, body->getActivationState()});
        body->forceActivationState(ISLAND_SLEEPING);
    }
}

void DormantModules::wake(Module& module) {
    for (const SleepingBody& sleeping : module.asleep) {
        sleeping.body->forceActivationState(sleeping.activationState);
    }
    module.asleep.clear();
}
