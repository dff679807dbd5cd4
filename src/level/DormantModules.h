// Which corridor modules of a level no one can see or reach: those seen from the player's module
// only through a closed door, as every door on the way but the module's own door towards the
// player is not open. Only the player opens doors, and an opened door stays open, so these are the
// modules ahead that the player has not reached. A dormant module's behaviours, animations and
// bodies stand still, and the view leaves it out; once the door towards it opens it wakes, and its
// animations take the time it slept in one step, so a fan turns on from the angle it would have
// had. A level of one module never sleeps. The Level owns one, attaches it to each scene it builds
// once the scene's bodies are in the physics world, and follows the player with it once per frame
// before the scene's update. Main thread, outside the physics step.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

class Mesh;
class MeshSceneObject;
class SceneObject;
class btCollisionObject;

class DormantModules {
public:
    // `modules`: the level's module subtrees in their row along +z, each with its entry bulkhead's
    // door before its exit bulkhead's (doors are the mesh objects of `doorMesh`). Every module is
    // awake. The world's bodies are taken as the modules' own where they belong to a module object.
    void attach(const std::vector<SceneObject*>& modules, const Mesh* doorMesh);
    // Puts to sleep and wakes modules as the player at `eye` and the doors now stand; with
    // `allInSight` (frustum culling off, everything drawn) every module is awake. A module asleep
    // is given `deltaT` to make up later; an awake one gets what it has to run this frame.
    // Returns whether any module fell asleep or woke.
    bool follow(const glm::vec3& eye, double deltaT, bool allInSight);

    // One entry per module, in the row's order.
    const std::vector<bool>& awake() const { return awakeModules; }
    // The time an awake module's tree is to be updated by this frame: the frame's and what it slept.
    double secondsToRun(size_t module) const { return modules[module].secondsToRun; }

private:
    struct SleepingBody {
        btCollisionObject* body;
        int activationState;  // as it was when the module fell asleep
    };
    struct Module {
        std::vector<btCollisionObject*> bodies;  // moving ones; static bodies sleep for good anyway
        std::vector<SleepingBody> asleep;
        std::vector<const MeshSceneObject*> doors;  // entry door first
        double sleptSeconds = 0.0;
        double secondsToRun = 0.0;
    };

    bool reachable(size_t module, size_t playerModule) const;
    void fallAsleep(Module& module);
    void wake(Module& module);

    std::vector<Module> modules;
    std::vector<bool> awakeModules;
};
