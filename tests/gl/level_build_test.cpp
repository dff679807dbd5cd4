/*
 * Checks what building the level produces: the console report of the build steps, how many
 * instances of each loaded model both levels place, world positions of named objects, physics
 * bodies per collision group, and the flashlight and prototype state after a rebuild. All tests
 * but the last share the suite's one built level and pick their level with rebuild, so each starts
 * by choosing one. The teardown test builds and deletes a level of its own. An instance is
 * recognised by the mesh pointer it shares with its loader.
 */
#include "level_test_support.h"

#include "import/ObjectLoader.h"
#include "physics/BulletPhysics.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "scene/SceneObject.h"
#include "scenephysics/MyFilterCallback.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using LevelBuild = BuiltLevelTest;

// The position is the translation column of the world transform. It matches within 1e-4 units, and
// a failure names the object and prints where it actually is.
void expectAt(const SceneObject& object, const glm::vec3& expected) {
    const glm::vec3 position(object.worldTransform[3]);
    EXPECT_NEAR(glm::distance(position, expected), 0.0f, 1e-4f)
        << object.getName() << " at " << position.x << " " << position.y << " " << position.z;
}

// Counts every collision object in the world by its broadphase filter group, including bodies that
// belong to no scene object.
std::map<int, int> bodiesByGroup() {
    std::map<int, int> counts;
    const btCollisionObjectArray& bodies = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    for (int index = 0; index < bodies.size(); ++index) {
        counts[bodies[index]->getBroadphaseHandle()->m_collisionFilterGroup] += 1;
    }
    return counts;
}

// The plain fan nodes (ID 1001) of the scene; the cube obstacle shares the ID but is a mesh object.
std::vector<const SceneObject*> fanNodes(const SceneObject& root) {
    std::vector<const SceneObject*> found;
    for (const SceneObject* plain : root.plainChildren) {
        if (plain->id == 1001) {
            found.push_back(plain);
        }
    }
    // Plain children of the root and of each mesh object that meshObjectsBelow returns are
    // searched; plain nodes under plain nodes are not.
    for (const MeshSceneObject* meshObject : meshObjectsBelow(root)) {
        for (const SceneObject* plain : meshObject->plainChildren) {
            if (plain->id == 1001) {
                found.push_back(plain);
            }
        }
    }
    return found;
}

// Searches only the mesh children. A second match fails the test but the later one is returned,
// and nullptr comes back when nothing matches.
const MeshSceneObject* onlyChildWithId(const SceneObject& parent, int32_t id) {
    const MeshSceneObject* found = nullptr;
    for (const MeshSceneObject* child : parent.meshChildren) {
        if (child->id == id) {
            EXPECT_EQ(found, nullptr) << "two children with ID " << id;
            found = child;
        }
    }
    return found;
}

// Model identity is the shared mesh pointer, so this yields every placed instance of one loader's
// model, in meshObjectsBelow order.
std::vector<const MeshSceneObject*> objectsOf(const SceneObject& root, const ObjectLoader& model) {
    std::vector<const MeshSceneObject*> found;
    for (const MeshSceneObject* object : meshObjectsBelow(root)) {
        if (object->mesh == model.mesh) {
            found.push_back(object);
        }
    }
    return found;
}

// buildOutput is captured once, when the suite builds its level, so this checks start-up's report
// and not a rebuild's.
TEST_F(LevelBuild, BuildStepsReportInOrder) {
    EXPECT_EQ(buildOutput,
              "Loading Shader\nLoading Meshes\n"
              "\tSeparation\n\tSeparation Door\n\tCorridor With Window\n\tCorridor Window\n\tCorridor\n"
              "\tCube Obstacle\n\tBar Obstacle\n\tAir Fan\n\tAir Tube\n\tAir Station\n"
              "\tAir Station Display\n\t\tanimierte Textur\n\tAir Station Torus\n\tSkybox\n"
              "Building Basic Architecture\ninit Scene\nregister Physics\n");
}

TEST_F(LevelBuild, CensusOfBothLevels) {
    struct Count {
        const ObjectLoader& model;
        size_t levelOne;
        size_t levelTwo;
    };
    // Instances per model in level one and level two. Bars: level one has 8 on its single fan plus
    // 6 elsewhere, and level two has 8 on each of 4 fans. The columns sum to 36 and 56, the totals
    // that meshObjectsBelow must find below.
    const Count counts[] = {
        {*level->separation, 2, 2},      {*level->separationDoor, 2, 2},
        {*level->corridorModel, 2, 2},   {*level->corridorWithWindow, 1, 1},
        {*level->corridorWindow, 1, 1},  {*level->airTube, 4, 4},
        {*level->cubeObstacle, 1, 0},    {*level->barObstacle, 6 + 8, 4 * 8},
        {*level->airFan, 1, 4},          {*level->airStation, 1, 1},
        {*level->airStationTorus, 2, 2}, {*level->airStationDisplay, 4, 4},
        {*level->skybox, 1, 1},
    };
    for (int32_t number : {1, 2}) {
        rebuild(number);
        size_t total = 0;
        for (const Count& count : counts) {
            const size_t expected = number == 1 ? count.levelOne : count.levelTwo;
            EXPECT_EQ(objectsOf(*level->scene, count.model).size(), expected)
                << count.model.name << " in level " << number;
            total += expected;
        }
        EXPECT_EQ(meshObjectsBelow(*level->scene).size(), total) << "level " << number;

        const std::vector<const SceneObject*> fans = fanNodes(*level->scene);
        EXPECT_EQ(fans.size(), number == 1 ? 1u : 4u);
        for (const SceneObject* fan : fans) {
            // Each fan node holds exactly nine mesh children in a fixed order: eight bars, then
            // the fan model at index 8.
            ASSERT_EQ(fan->meshChildren.size(), 9u);
            for (size_t bar = 0; bar < 8; ++bar) {
                EXPECT_EQ(fan->meshChildren[bar]->mesh, level->barObstacle->mesh);
            }
            EXPECT_EQ(fan->meshChildren[8]->mesh, level->airFan->mesh);
        }
        const std::vector<const MeshSceneObject*> stations = objectsOf(*level->scene, *level->airStation);
        ASSERT_EQ(stations.size(), 1u);
        EXPECT_EQ(objectsOf(*stations[0], *level->airStationTorus).size(), 2u);
        EXPECT_EQ(objectsOf(*stations[0], *level->airStationDisplay).size(), 4u);
    }
}

TEST_F(LevelBuild, NamedWorldPositions) {
    rebuild(1);
    const std::vector<const SceneObject*> fans = fanNodes(*level->scene);
    ASSERT_EQ(fans.size(), 1u);
    expectAt(*onlyChildWithId(*fans[0], 1002), {0.0f, 0.0f, 10.0f});
    expectAt(*onlyChildWithId(*fans[0], 1003), {0.0f, -8.21256f, 8.5f});
    const std::vector<const MeshSceneObject*> doors = objectsOf(*level->scene, *level->separationDoor);
    ASSERT_EQ(doors.size(), 2u);
    // Doors come in meshObjectsBelow order, so this also pins that the door with ID 10122 is met
    // first.
    EXPECT_EQ(doors[0]->id, 10122);
    expectAt(*doors[0], {0.0f, -7.57783f, 61.0f});
    expectAt(*doors[1], {0.0f, -7.57783f, -1.0f});
    expectAt(*objectsOf(*level->scene, *level->airStation)[0], {0.0f, 0.0f, 50.0f});

    rebuild(2);
    int fansAtSeventeen = 0;
    for (const MeshSceneObject* fan : objectsOf(*level->scene, *level->airFan)) {
        // The comparison's bool adds 0 or 1, counting level-two fans whose world origin lies at z
        // = 17. Exactly one must.
        fansAtSeventeen +=
            glm::distance(glm::vec3(fan->worldTransform[3]), glm::vec3(0.0f, 0.0f, 17.0f)) < 1e-4f;
    }
    EXPECT_EQ(fansAtSeventeen, 1);
    expectAt(*objectsOf(*level->scene, *level->airStation)[0], {0.0f, 0.0f, 40.0f});
}

TEST_F(LevelBuild, BodiesInTheWorldByGroup) {
    // Usable: doors and station; Structure: separations, sections, tubes; Trigger: one per separation.
    rebuild(1);
    EXPECT_EQ(bodiesByGroup(), (std::map<int, int>{{1, 3}, {2, 9}, {8, 1}, {16, 2}, {32, 14}, {64, 1}}));
    rebuild(2);
    EXPECT_EQ(bodiesByGroup(), (std::map<int, int>{{1, 3}, {2, 9}, {16, 2}, {32, 32}, {64, 4}}));
}

TEST_F(LevelBuild, EveryBuildSwitchesANewFlashlightOnAndLeavesThePrototypesAlone) {
    // The flashlight is spoiled first, so the checks after rebuild pass only if initScene switches
    // it on and points it along negative z again.
    level->flashlight->on = 0;
    level->flashlight->direction = glm::vec3(1.0f, 0.0f, 0.0f);
    rebuild(2);
    EXPECT_EQ(level->flashlight->on, 1);
    EXPECT_EQ(level->flashlight->direction, glm::vec3(0.0f, 0.0f, -1.0f));
    for (const SceneObject* prototype : {level->corridor.get(), level->airfan.get(),
                                         level->airstationInteract.get(), level->skyboxModule.get()}) {
        for (const MeshSceneObject* object : meshObjectsBelow(*prototype)) {
            EXPECT_EQ(object->rigidBody, nullptr) << object->getName();
            EXPECT_FALSE(object->visible) << object->getName();
        }
    }
}

// Runs outside the fixture with its own player and physics world, so the suite's shared level is
// untouched. The world is exited before the delete, as in the fixture's teardown.
TEST(LevelTeardown, PrintsItsFiveLinesAndReleasesEverything) {
    PlayerState player;
    playerState = &player;
    BulletPhysics::initPhysics(new BulletPhysics::MyFilterCallback());
    testing::internal::CaptureStdout();
    Level* level = buildLevel();
    testing::internal::GetCapturedStdout();
    BulletPhysics::exitPhysics();
    EXPECT_FALSE(textureCache.empty());
    // Program names are saved before the delete, because the shaders holding them go with the
    // level.
    const GLuint programs[] = {level->hudShader->program, level->simpleShader->program,
                               level->skyboxShader->program};
    glUseProgram(0);  // a program in use would only be flagged for deletion
    testing::internal::CaptureStdout();
    delete level;
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "deleting scene\ndeleting corridor\ndeleting airfan\ndeleting airstationInteract\ndeleting Meshes\n");
    EXPECT_TRUE(textureCache.empty());
    for (GLuint program : programs) {
        EXPECT_FALSE(glIsProgram(program)) << program;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Without this reset, playerState would keep pointing at this test's local player after it
    // returns.
    playerState = nullptr;
}

}  // namespace
