#include "physics/BulletPhysics.h"

#include "physics/PhysicsTemplateCatalogue.h"
#include "render/OpenGLDebugDrawer.h"

#include <btBulletDynamicsCommon.h>

#include <unordered_set>

namespace BulletPhysics {

btDiscreteDynamicsWorld* dynamicsWorld = nullptr;

namespace {

btDbvtBroadphase* broadphase = nullptr;
btSequentialImpulseConstraintSolver* solver = nullptr;
btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
btCollisionDispatcher* dispatcher = nullptr;
btOverlapFilterCallback* installedFilterCallback = nullptr;

void deleteAllBodies() {
    // Both bodies of a two-shape object share one motion state; delete it once.
    std::unordered_set<btMotionState*> motionStates;
    for (int i = dynamicsWorld->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = dynamicsWorld->getCollisionObjectArray()[i];
        if (btRigidBody* body = btRigidBody::upcast(object)) {
            motionStates.insert(body->getMotionState());
        }
        dynamicsWorld->removeCollisionObject(object);
        delete object;
    }
    for (btMotionState* motionState : motionStates) {
        delete motionState;
    }
    forgetTemplateBodies();
}

}  // namespace

void initPhysics(btOverlapFilterCallback* filterCallback) {
    broadphase = new btDbvtBroadphase();
    collisionConfiguration = new btDefaultCollisionConfiguration();
    dispatcher = new btCollisionDispatcher(collisionConfiguration);
    solver = new btSequentialImpulseConstraintSolver();
    dynamicsWorld = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
    // No world gravity: the player's body carries its own, turned with the camera's roll.
    dynamicsWorld->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    // Only bodies awake can have moved: the walls of a long level are not looked at every step.
    dynamicsWorld->setForceUpdateAllAabbs(false);
    installedFilterCallback = filterCallback;
    dynamicsWorld->getPairCache()->setOverlapFilterCallback(installedFilterCallback);
}

void stepPhysics(double deltaT) {
    dynamicsWorld->stepSimulation(static_cast<btScalar>(deltaT), 10, btScalar(1.0) / btScalar(60.0));
    physicsDebugStep(*dynamicsWorld);
}

void clearWorld() { deleteAllBodies(); }

void exitPhysics() {
    deleteAllBodies();
    delete dynamicsWorld;
    delete solver;
    delete dispatcher;
    delete collisionConfiguration;
    delete broadphase;
    delete installedFilterCallback;
    destroyDebugDrawer();
    dynamicsWorld = nullptr;
    solver = nullptr;
    dispatcher = nullptr;
    collisionConfiguration = nullptr;
    broadphase = nullptr;
    installedFilterCallback = nullptr;
}

}  // namespace BulletPhysics
