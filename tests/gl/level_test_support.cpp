/*
 * Defines the shared fixture: the suite points the globals at its own player and cameras, creates
 * the physics world, builds one level capturing its report, and later exits physics before
 * deleting the level.
 */
#include "level_test_support.h"

#include "camera/CameraList.h"
#include "level/ShippedLevels.h"
#include "physics/BulletPhysics.h"
#include "scene/SceneObject.h"
#include "scenephysics/MyFilterCallback.h"

Level* BuiltLevelTest::level = nullptr;
std::string BuiltLevelTest::buildOutput;
Camera BuiltLevelTest::playerCamera;
Camera BuiltLevelTest::freeCamera;
PlayerState BuiltLevelTest::player;

Level* buildLevel() {
    auto* built = new Level;
    built->levels = loadShippedLevels();
    built->loadShaders();
    built->loadModels();
    built->buildArchitecture();
    built->initScene();
    return built;
}

void BuiltLevelTest::SetUpTestSuite() {
    playerState = &player;
    cameraList = {&playerCamera, &freeCamera};
    currentCamera = 0;
    BulletPhysics::initPhysics(new BulletPhysics::MyFilterCallback());
    testing::internal::CaptureStdout();
    level = buildLevel();
    buildOutput = testing::internal::GetCapturedStdout();
}

void BuiltLevelTest::TearDownTestSuite() {
    BulletPhysics::exitPhysics();
    testing::internal::CaptureStdout();
    delete level;
    // The deletion's console lines are captured only to keep them out of the test output.
    testing::internal::GetCapturedStdout();
    level = nullptr;
    cameraList.clear();
    playerState = nullptr;
}

void BuiltLevelTest::SetUp() {
    playerCamera = Camera();
    freeCamera = Camera();
    currentCamera = 0;
    player = PlayerState();
}

void BuiltLevelTest::rebuild(int32_t number) {
    // The world is emptied before the old scene is dropped, and initScene's report is swallowed.
    // Level numbers count from 1.
    BulletPhysics::clearWorld();
    level->scene.reset();
    level->currentLevel = number;
    testing::internal::CaptureStdout();
    level->initScene();
    testing::internal::GetCapturedStdout();
}
