// A level built from the generated assets for the GL tests: the physics world, both cameras and
// the player's counters around it. Each suite using the fixture builds its own level once, from
// the game folder (the GL tests' working directory), and tears it down after its last test.
#pragma once

#include "SceneWalk.h"
#include "camera/Camera.h"
#include "core/PlayerState.h"
#include "level/Level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class BuiltLevelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Fresh cameras (the player's current) before every test.
    void SetUp() override;

    // What a level change does around initScene: empty the world, drop the scene, build `number`.
    static void rebuild(int32_t number);

    static Level* level;
    static std::string buildOutput;  // standard output of the four build steps
    static Camera playerCamera;
    static Camera freeCamera;
    static PlayerState player;
};

// Builds a level through its four steps, as start-up does; the physics world must exist.
Level* buildLevel();
