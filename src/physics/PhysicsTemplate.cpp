#include "physics/PhysicsTemplate.h"

#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"
#include "physics/CollisionShapes.h"

namespace {

std::shared_ptr<btCollisionShape> ownShape(btCollisionShape* shape) {
    if (shape == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<btCollisionShape>(shape, deleteShape);
}

// Replaces the static flag Bullet gives a mass-0 body; set before adding, so the world files the body
// as kinematic. Bullet would put a kinematic body that stood still for two seconds to sleep, and a
// sleeping one no longer takes its pose and velocity from its motion state: a door rising after the
// wait would then only nudge the player out of overlap instead of carrying them.
void makeKinematic(btRigidBody& body) {
    body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
}

}  // namespace

PhysicsTemplate::PhysicsTemplate(float mass, btCollisionShape* shape, bool kinematic, int16_t group,
                                 int16_t mask)
    : PhysicsTemplate(mass, shape, nullptr, kinematic, group, mask) {}

PhysicsTemplate::PhysicsTemplate(float mass, btCollisionShape* shape, btCollisionShape* triggerShape,
                                 bool kinematic, int16_t group, int16_t mask)
    : mass(mass),
      shape(ownShape(shape)),
      triggerShape(ownShape(triggerShape)),
      kinematic(kinematic),
      group(group),
      mask(mask) {
    if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        shape->calculateLocalInertia(mass, localInertia);
    }
}

PhysicsTemplate::PhysicsTemplate(const PhysicsTemplate& source)
    : mass(source.mass),
      shape(source.shape),
      triggerShape(source.triggerShape),
      localInertia(source.localInertia),
      kinematic(source.kinematic),
      group(source.group),
      mask(source.mask) {}

btRigidBody* PhysicsTemplate::newBody(btCollisionShape* bodyShape) {
    constructionInfos.push_back(std::make_unique<btRigidBody::btRigidBodyConstructionInfo>(
        mass, motionState, bodyShape, localInertia));
    return new btRigidBody(*constructionInfos.back());
}

btRigidBody* PhysicsTemplate::createBody(btMotionState* bodyMotionState, SceneObject* owner) {
    motionState = bodyMotionState;
    btRigidBody* body = newBody(shape.get());
    if (kinematic) {
        makeKinematic(*body);
    }
    body->setUserPointer(owner);
    BulletPhysics::dynamicsWorld->addRigidBody(body, group, mask);

    if (triggerShape) {
        btRigidBody* trigger = newBody(triggerShape.get());
        makeKinematic(*trigger);
        trigger->setUserPointer(owner);
        BulletPhysics::dynamicsWorld->addRigidBody(trigger, CollisionGroup::Trigger, CollisionGroup::Player);
    }
    return body;
}

void PhysicsTemplate::forgetBodies() {
    constructionInfos.clear();
    motionState = nullptr;
}
