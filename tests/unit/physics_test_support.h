// Shared fixture for the physics tests: a fresh world per test, the two cameras in `cameraList`,
// meshes without GL, and small builders for scene objects with bodies.
#pragma once

#include "camera/Camera.h"
#include "render/Mesh.h"
#include "scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>

class PhysicsTemplate;

namespace physics_test {
glm::mat4 translation(float x, float y, float z);
btVector3 toBullet(const glm::vec3& v);
}  // namespace physics_test

// initPhysics before each test; afterwards the world, the catalogue, the cameras and the global
// flags the physics code writes are put back.
class PhysicsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A detached mesh object; the test owns it (or attaches it to a tree).
    MeshSceneObject* meshObject(PhysicsTemplate* physicsTemplate, const glm::mat4& local, int32_t id = 0);
    // A mesh object at the pose with the catalogue's template for `key`, its bodies in the world.
    // Kept alive by the fixture.
    MeshSceneObject& placeBody(const std::string& key, const glm::mat4& pose);
    btCollisionObject* worldObject(int index) const;
    int worldObjectCount() const;

    BasicMesh mesh{"Test Mesh", nullptr, nullptr, nullptr};
    SceneObject placed{glm::mat4(1.0f), 0};  // parent of everything placeBody makes
    Camera playerCamera;
    Camera freeCamera;

private:
    bool savedSoundfx = false;
};
