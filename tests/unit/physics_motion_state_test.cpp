/*
 * Tests how MyMotionState carries poses between Bullet and the scene graph, and where bodies start
 * when registered. It also checks the order in which registerPhysics walks the scene tree, and
 * that moves pushed to kinematic bodies reach Bullet. A body's pose written by Bullet becomes its
 * owner's parentTransform, and the owner's worldTransform is then recomputed from that parent and
 * its local transform. Bodies made by placeBody or registerPhysics are removed again by clearWorld
 * or by the fixture's TearDown.
 */
#include "physics_test_support.h"

#include "physics/BulletPhysics.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scenephysics/MyMotionState.h"
#include "scenephysics/PhysicsRegistration.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

using physics_test::translation;

TEST(MyMotionState, PoseBecomesTheOwnersParentTransform) {
    SceneObject owner(translation(0, 0, 5), 1);
    MyMotionState motionState(glm::mat4(1.0f), &owner);
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), btVector3(1, 2, 3));

    // Writing the pose replaces the owner's parentTransform and recomputes its worldTransform,
    // while the motion state keeps the pose for later reads.
    motionState.setWorldTransform(pose);

    // A quarter turn about y sends x to -z and z to x. The glm columns are therefore (0,0,-1),
    // (0,1,0) and (1,0,0), and the translation (1,2,3) sits in the last column.
    const glm::mat4 expected(glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                             glm::vec4(1, 2, 3, 1));
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(owner.parentTransform[column][row], expected[column][row], 1e-6f) << column << row;
        }
    }
    // The owner's local transform is the translation (0,0,5) it was built with, applied after the
    // new parent.
    EXPECT_EQ(owner.worldTransform, owner.parentTransform * translation(0, 0, 5));
    btTransform stored;
    motionState.getWorldTransform(stored);
    EXPECT_EQ(stored, pose);
}

// glm indexes a matrix as [column][row] while Bullet's basis is [row][column]. The test compares
// element by element, so the scale factors 2, 3 and 4 must survive unnormalised in the basis.
TEST(MyMotionState, StartsFromTheMatrixBlockScaleIncluded) {
    SceneObject owner(glm::mat4(1.0f), 1);
    const glm::mat4 pose = glm::scale(
        glm::rotate(translation(4, 5, 6), glm::radians(30.0f), glm::vec3(0, 0.6f, 0.8f)), glm::vec3(2, 3, 4));

    const MyMotionState motionState(pose, &owner);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(motionState.transform.getBasis()[row][column], pose[column][row]);
        }
        EXPECT_EQ(motionState.transform.getOrigin()[row], pose[3][row]);
    }
}

TEST_F(PhysicsTest, CubeAtRestKeepsItsPoseUnlessItHasALocalTransform) {
    const glm::mat4 pose = translation(1, -2, 30);
    struct Case {
        std::string name;
        glm::mat4 parent;
        glm::mat4 local;
        glm::mat4 afterStep;
    };
    // The body's pose already holds the local transform, so a non-identity one is applied twice.
    const std::vector<Case> cases = {
        {"placed by its parent", pose, glm::mat4(1.0f), pose},
        {"placed by its own local transform", glm::mat4(1.0f), pose, pose * pose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject parent(c.parent, 1);
        MeshSceneObject* cube = meshObject(lookupPhysicsTemplate("cube"), c.local);
        parent.addChild(cube);
        registerPhysics(parent);
        btTransform expected;
        // setFromOpenGLMatrix reads the column-major float array that glm stores, so both layouts
        // match.
        expected.setFromOpenGLMatrix(&pose[0][0]);
        // In both cases parent times local equals pose, so each body starts at the same place.
        EXPECT_EQ(cube->rigidBody->getWorldTransform(), expected);

        BulletPhysics::stepPhysics(1.0 / 60.0);

        // After the step the motion state's pose becomes the parent and the local transform is
        // applied again. The second case therefore ends at pose * pose, a translation of
        // (2,-4,60).
        EXPECT_EQ(cube->worldTransform, c.afterStep);
        BulletPhysics::clearWorld();
    }
}

TEST_F(PhysicsTest, RegistrationVisitsPlainThenMeshChildrenAndSkipsHud) {
    SceneObject root(glm::mat4(1.0f), 1);
    MeshSceneObject* door = meshObject(lookupPhysicsTemplate("door"), translation(0, 0, 1));
    MeshSceneObject* bare = meshObject(nullptr, translation(0, 0, 2));
    MeshSceneObject* cubeBelowBare = meshObject(lookupPhysicsTemplate("cube"), translation(0, 0, 3));
    auto* group = new SceneObject(translation(0, 0, 4), 2);
    MeshSceneObject* tube = meshObject(lookupPhysicsTemplate("airTube"), translation(0, 0, 5));
    MeshSceneObject* bareTop = meshObject(nullptr, translation(0, 0, 6));
    MeshSceneObject* bar = meshObject(lookupPhysicsTemplate("barObstacle"), translation(0, 0, 7));
    auto* hud = new HudSceneObject(translation(0, 0, 8), &mesh, 3);
    MeshSceneObject* underHud = meshObject(lookupPhysicsTemplate("corridor"), translation(0, 0, 9));
    root.addChild(door);
    door->addChild(bare);
    bare->addChild(cubeBelowBare);
    root.addChild(group);
    group->addChild(tube);
    root.addChild(bareTop);
    bareTop->addChild(bar);
    root.addChild(hud);
    hud->addChild(underHud);

    registerPhysics(root);

    // Plain children are visited before mesh children, and each subtree is walked depth first.
    // Root's plain child group yields tube first, then the meshes door, door→bare→cubeBelowBare
    // and bareTop→bar. Meshes without a template get no body, but their children are still
    // visited, and the HUD subtree is skipped entirely.
    const std::vector<MeshSceneObject*> expectedOrder = {tube, door, cubeBelowBare, bar};
    ASSERT_EQ(worldObjectCount(), static_cast<int>(expectedOrder.size()));
    for (int i = 0; i < worldObjectCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(worldObject(i)->getUserPointer(), expectedOrder[i]);
        EXPECT_EQ(expectedOrder[i]->rigidBody, worldObject(i));
        // Bodies start where their objects are.
        EXPECT_EQ(worldObject(i)->getWorldTransform().getOrigin().z(), expectedOrder[i]->worldTransform[3].z);
    }
    EXPECT_EQ(bare->rigidBody, nullptr);
    EXPECT_EQ(bareTop->rigidBody, nullptr);
    EXPECT_EQ(underHud->rigidBody, nullptr);
}

TEST_F(PhysicsTest, PushedTransformMovesTheKinematicBody) {
    MeshSceneObject& door = placeBody("door", translation(0, -7.5f, -1));
    // The update revision tells whether the push went through Bullet's own setter.
    const int revision = door.rigidBody->getUpdateRevisionInternal();
    door.animationTransform = translation(0, 4, 0);
    // Recomputing the world transform with the new animation offset sets transformChanged, which
    // pushTransformToBody consumes.
    door.updateWorldTransform();
    ASSERT_TRUE(door.transformChanged);

    pushTransformToBody(door);

    // Placed at y -7.5 and raised 4 by the animation, the door ends up at y -3.5.
    EXPECT_EQ(door.rigidBody->getWorldTransform().getOrigin(), btVector3(0, -3.5f, -1));
    EXPECT_GT(door.rigidBody->getUpdateRevisionInternal(), revision);
    EXPECT_FALSE(door.transformChanged);

    // The new body is awake, so the step reads its pose back from the motion state.
    ASSERT_TRUE(door.rigidBody->isActive());
    BulletPhysics::stepPhysics(1.0 / 60.0);
    EXPECT_EQ(door.rigidBody->getWorldTransform().getOrigin(), btVector3(0, -3.5f, -1));
}

// Bullet puts a kinematic body that stood still for two seconds to sleep, and a sleeping one takes no
// velocity from its moves: a door rising after the wait would only nudge the player, not carry them.
TEST_F(PhysicsTest, KinematicBodiesStillCarryTheirMotionAfterStandingStill) {
    constexpr double frameSeconds = 1.0 / 60.0;
    constexpr float riseUnits = 0.1f;
    for (const std::string key : {"door", "airStation", "bigAirFan"}) {
        SCOPED_TRACE(key);
        MeshSceneObject& object = placeBody(key, translation(0, -7.5f, 10));
        // Three seconds of frames, longer than the two seconds after which Bullet lets a still
        // body sleep.
        for (int frame = 0; frame < 3 * 60; ++frame) {
            BulletPhysics::stepPhysics(frameSeconds);
        }
        // The bodies must still be active here, or the following move would not give them a
        // velocity.
        EXPECT_TRUE(object.rigidBody->isActive());

        object.animationTransform = translation(0, riseUnits, 0);
        object.updateWorldTransform();
        pushTransformToBody(object);
        BulletPhysics::stepPhysics(frameSeconds);

        // Rising 0.1 in one frame of 1/60 s should give a speed of 6 units per second along y.
        EXPECT_NEAR(object.rigidBody->getLinearVelocity().y(), riseUnits / frameSeconds, 1e-3);
        EXPECT_EQ(object.rigidBody->getWorldTransform().getOrigin(), btVector3(0, -7.5f + riseUnits, 10));
        BulletPhysics::clearWorld();
    }
}
