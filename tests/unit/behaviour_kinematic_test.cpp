/*
 * Checks that a scene update pushes a moved object's new pose into its rigid body only when that
 * body is kinematic. Each test starts a physics world with a filter callback, builds door objects
 * under a root, gives them bodies with registerPhysics, triggers them and calls updateSceneObject.
 * TearDown drops the scene tree first and then the physics world.
 */
#include "camera/CameraList.h"
#include "level/LevelAnimations.h"
#include "level/SceneUpdate.h"
#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"
#include "physics/PhysicsTemplate.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "scene/SceneObject.h"
#include "scenephysics/MyFilterCallback.h"
#include "scenephysics/PhysicsRegistration.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

const glm::mat4 identity(1.0f);

class KinematicUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        cameraList = {&camera};
        currentCamera = 0;
        BulletPhysics::initPhysics(new BulletPhysics::MyFilterCallback());
    }
    void TearDown() override {
        root.reset();
        // The tree is reset before exitPhysics, so the objects are gone before the world deletes
        // the bodies made from them.
        BulletPhysics::exitPhysics();
        cameraList.clear();
    }

    MeshSceneObject* door(PhysicsTemplate* physicsTemplate, float z) {
        // Each door starts 7.5 below the origin at its own z, carries the door animation and is
        // handed to root.
        auto* object = new MeshSceneObject(glm::translate(identity, glm::vec3(0.0f, -7.5f, z)), &mesh,
                                           physicsTemplate, 10122);
        object->addAnimation(makeDoorAnimation());
        root->addChild(object);
        return object;
    }

    // Members outlive TearDown, where the world deletes the bodies made from them.
    PhysicsTemplate kinematicDoor{0.0f, new btBoxShape(btVector3(1, 2, 0.01f)), true, CollisionGroup::Usable,
                                  45};
    PhysicsTemplate staticDoor{0.0f, new btBoxShape(btVector3(1, 2, 0.01f)), false, CollisionGroup::Usable,
                               45};
    Camera camera;
    MeshData data;
    BasicMesh mesh{"Door", &data, nullptr, nullptr};
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>(identity, 1);
};

TEST_F(KinematicUpdateTest, MovedKinematicObjectPushesItsPoseIntoItsBody) {
    MeshSceneObject* moving = door(&kinematicDoor, 61.0f);
    MeshSceneObject* fixed = door(&staticDoor, 70.0f);
    registerPhysics(*root);
    moving->triggered = true;
    fixed->triggered = true;
    // At the door's rise of 4/3 per second, 1.5 seconds lift it by 2, from -7.5 to -5.5.
    updateSceneObject(*root, 1.5);

    EXPECT_NEAR(moving->rigidBody->getWorldTransform().getOrigin().y(), -7.5f + 2.0f, 1e-5f);
    // Pushing the pose into the body clears the object's changed flag; the static door below keeps
    // its flag set.
    EXPECT_FALSE(moving->transformChanged);
    // Only kinematic bodies follow their objects; a static one keeps its pose.
    EXPECT_NEAR(fixed->worldTransform[3].y, -7.5f + 2.0f, 1e-5f);
    EXPECT_NEAR(fixed->rigidBody->getWorldTransform().getOrigin().y(), -7.5f, 1e-5f);
    EXPECT_TRUE(fixed->transformChanged);

    // A frame that moves nothing writes nothing.
    moving->rigidBody->getWorldTransform().setOrigin(btVector3(0, 0, 0));
    updateSceneObject(*root, 0.0);
    EXPECT_EQ(moving->rigidBody->getWorldTransform().getOrigin().y(), 0.0f);
}

}  // namespace
