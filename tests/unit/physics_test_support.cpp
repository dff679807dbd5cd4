/*
 * Implements the shared physics test fixture and its helpers. SetUp saves the sound setting,
 * resets the frame state, creates a world with the game's filter callback, fills the template
 * catalogue and installs the player camera at index 0 and the free camera at index 1. TearDown
 * removes the world and the catalogue, clears the cameras and restores the frame state and the
 * sound setting. placeBody gives an object its bodies directly through createBody rather than
 * through registerPhysics.
 */
#include "physics_test_support.h"

#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"
#include "physics/BulletPhysics.h"
#include "physics/PhysicsTemplate.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scenephysics/MyFilterCallback.h"
#include "scenephysics/MyMotionState.h"

#include <glm/gtc/matrix_transform.hpp>

namespace physics_test {

glm::mat4 translation(float x, float y, float z) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

}  // namespace physics_test

void PhysicsTest::SetUp() {
    // Saved because several use-ray tests change settings.soundfx.
    savedSoundfx = settings.soundfx;
    resetFrameState();
    BulletPhysics::initPhysics(new BulletPhysics::MyFilterCallback());
    registerPhysicsTemplates();
    // currentCamera indexes this list, so 0 selects the player camera and 1 the free camera.
    cameraList = {&playerCamera, &freeCamera};
    currentCamera = 0;
}

void PhysicsTest::TearDown() {
    // The world is torn down before the catalogue is deleted.
    BulletPhysics::exitPhysics();
    deletePhysicsTemplates();
    cameraList.clear();
    currentCamera = 0;
    resetFrameState();
    settings.soundfx = savedSoundfx;
}

MeshSceneObject* PhysicsTest::meshObject(PhysicsTemplate* physicsTemplate, const glm::mat4& local,
                                         int32_t id) {
    return new MeshSceneObject(local, &mesh, physicsTemplate, id);
}

MeshSceneObject& PhysicsTest::placeBody(const std::string& key, const glm::mat4& pose) {
    PhysicsTemplate* physicsTemplate = lookupPhysicsTemplate(key);
    EXPECT_NE(physicsTemplate, nullptr) << key;
    auto* object = meshObject(physicsTemplate, pose);
    // The object becomes a child of the fixture's placed root, which keeps it alive until the
    // fixture goes.
    placed.addChild(object);
    object->rigidBody =
        physicsTemplate->createBody(new MyMotionState(object->worldTransform, object), object);
    return *object;
}

btCollisionObject* PhysicsTest::worldObject(int index) const {
    return BulletPhysics::dynamicsWorld->getCollisionObjectArray()[index];
}

int PhysicsTest::worldObjectCount() const { return BulletPhysics::dynamicsWorld->getNumCollisionObjects(); }
