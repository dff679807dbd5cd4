// A collision description: main shape, optional trigger shape, mass, kinematic flag, group and
// mask; it creates the rigid bodies of one scene object. A template made from shapes owns them;
// its copies share them, so a shape lives until its last template is gone. Main thread only.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

class SceneObject;

class PhysicsTemplate {
public:
    // Both take ownership of the shapes (triggerShape may be null).
    PhysicsTemplate(float mass, btCollisionShape* shape, bool kinematic, int16_t group, int16_t mask);
    PhysicsTemplate(float mass, btCollisionShape* shape, btCollisionShape* triggerShape, bool kinematic,
                    int16_t group, int16_t mask);
    // The per-object copy: same shapes (shared), inertia, flags, group and mask; no bodies yet.
    PhysicsTemplate(const PhysicsTemplate& source);
    PhysicsTemplate& operator=(const PhysicsTemplate&) = delete;

    // Adds the main body (and the trigger body, group Trigger, mask Player, when there is a
    // trigger shape) to the physics world and returns the main body. The world owns the bodies
    // and the motion state from then on; `owner` becomes their user pointer and may be null.
    btRigidBody* createBody(btMotionState* bodyMotionState, SceneObject* owner);

    // Drops the records of bodies the world has deleted (their construction infos).
    void forgetBodies();

    float mass;
    std::shared_ptr<btCollisionShape> shape;
    std::shared_ptr<btCollisionShape> triggerShape;
    btVector3 localInertia{0.0f, 0.0f, 0.0f};
    btMotionState* motionState = nullptr;  // handed to the last createBody; owned by the world
    bool kinematic;
    int16_t group;
    int16_t mask;
    std::vector<std::unique_ptr<btRigidBody::btRigidBodyConstructionInfo>> constructionInfos;

private:
    btRigidBody* newBody(btCollisionShape* bodyShape);
};
