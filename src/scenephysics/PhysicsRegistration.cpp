#include "scenephysics/PhysicsRegistration.h"

#include "physics/PhysicsTemplate.h"
#include "physics/TransformConversion.h"
#include "scene/SceneObject.h"
#include "scenephysics/MyMotionState.h"

void registerPhysics(SceneObject& object) {
    for (SceneObject* child : object.plainChildren) {
        registerPhysics(*child);
    }
    for (MeshSceneObject* child : object.meshChildren) {
        if (child->physicsTemplate != nullptr) {
            auto* motionState = new MyMotionState(child->worldTransform, child);
            child->rigidBody = child->physicsTemplate->createBody(motionState, child);
        }
        registerPhysics(*child);
    }
}

void pushTransformToBody(MeshSceneObject& object) {
    const btTransform pose = toBulletTransform(object.worldTransform);
    // The body's own setter advances its update revision, so Bullet notices the move.
    object.rigidBody->setWorldTransform(pose);
    // While awake, a kinematic body takes its pose from its motion state at every step; a stale
    // one there would pull the body back to where it was created.
    static_cast<MyMotionState*>(object.rigidBody->getMotionState())->transform = pose;
    object.transformChanged = false;
}
