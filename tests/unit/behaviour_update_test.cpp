/*
 * Drives updateSceneObject over small trees to check what the level animations do each frame: how
 * far a used door rises, that a zero step changes nothing, how fast a touched fan drains air, how
 * station refills stop and restart, how a boost adds to a spin, how a trigger spreads through a
 * subtree, and which mesh objects count as visible. The fixture points the globals playerState and
 * cameraList at its own player and camera and restores any settings a test changes.
 */
#include "camera/CameraList.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/LevelAnimations.h"
#include "level/SceneUpdate.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "scene/Animation.h"
#include "scene/SceneObject.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace {

const glm::mat4 identity(1.0f);

class BehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        playerState = &player;
        cameraList = {&camera};
        currentCamera = 0;
        // Settings are copied so that tests may change them; sound effects start off so that
        // animations print no play lines.
        savedSettings = settings;
        settings.soundfx = false;
    }
    void TearDown() override {
        settings = savedSettings;
        cameraList.clear();
        playerState = nullptr;
    }

    // A plain object under `root` carrying the given animations.
    SceneObject* animated(std::initializer_list<Animation*> animations) {
        // All these objects share id 7; the tests reach them only through the returned pointer.
        auto* object = new SceneObject(identity, 7);
        for (Animation* animation : animations) {
            object->addAnimation(animation);
        }
        root.addChild(object);
        return object;
    }

    PlayerState player;
    Camera camera;
    Settings savedSettings;
    SceneObject root{identity, 1};
};

TEST_F(BehaviourTest, UsedDoorRisesAThirdOfFourPerSecondAndStopsAtFour) {
    SceneObject* door = animated({makeDoorAnimation()});
    door->triggered = true;
    // At 4/3 per second the door is at 1.333 after one second and 2.667 after two; the third
    // second reaches 4, where it stays.
    const float expectedHeights[] = {4.0f / 3.0f, 8.0f / 3.0f, 4.0f, 4.0f, 4.0f};
    for (float expected : expectedHeights) {
        updateSceneObject(root, 1.0);
        EXPECT_NEAR(door->worldTransform[3].y, expected, 1e-5f);
    }
    // Reaching the top marks the first step of the door's animation done.
    EXPECT_TRUE(door->animations[0]->steps[0]->done);
}

TEST_F(BehaviourTest, ZeroTimeStepChangesNothing) {
    SceneObject* door = animated({makeDoorAnimation()});
    SceneObject* fan = animated({makeFanDrainAnimation(), makeFanSpinAnimation()});
    door->triggered = true;
    fan->triggered = true;
    // The flags are cleared by hand so that the check sees whether the update itself sets them.
    door->transformChanged = false;
    fan->transformChanged = false;
    updateSceneObject(root, 0.0);
    for (const SceneObject* object : {door, fan}) {
        EXPECT_EQ(object->animationTransform, identity);
        EXPECT_EQ(object->worldTransform, identity);
        EXPECT_FALSE(object->transformChanged);
    }
    // A fresh player's air is 100; the fan must not have taken any.
    EXPECT_EQ(player.air, 100.0);
}

TEST_F(BehaviourTest, FanTouchedEveryFrameDrainsAboutTenAirPerSecond) {
    SceneObject* fan = animated({makeFanDrainAnimation(), makeFanSpinAnimation()});
    player.air = 1000.0;
    const int framesPerSecond = 60;
    const int seconds = 10;
    for (int frame = 0; frame < framesPerSecond * seconds; ++frame) {
        // The trigger is set again every frame, as a player who keeps touching the fan would.
        fan->triggered = true;
        updateSceneObject(root, 1.0 / framesPerSecond);
    }
    // Air starts far above what ten seconds can take, so the loss over 600 frames gives the rate
    // without hitting zero.
    const double drainedPerSecond = (1000.0 - player.air) / seconds;
    // A full drain takes a second; the restart after it costs a frame or two.
    EXPECT_GT(drainedPerSecond, 9.5);
    EXPECT_LE(drainedPerSecond, 10.0);
}

TEST_F(BehaviourTest, StationRefillsStopAtTheirLimitsAndRestartOnlyAfterFinishing) {
    SceneObject* station =
        animated({makeStationSpinAnimation(), makeAirRefillAnimation(), makeEnergyRefillAnimation()});
    player.air = 50.0;
    player.energy = 0.0;
    struct Frame {
        bool used;
        double air;
        double energy;
    };
    // One-second frames: air 10 per second up to 30, energy 20 per second up to 40, capped at 100.
    const Frame frames[] = {
        {true, 60, 20},   {true, 70, 40},    // a second use while running changes nothing
        {false, 80, 40},  {false, 80, 40},   // both limits reached
        {false, 80, 40},  {false, 80, 40},   // finished and restarted: waiting for a use
        {true, 90, 60},   {false, 100, 80},  // the next use starts them again
        {false, 100, 80}, {false, 100, 80},
    };
    int frameNumber = 0;
    testing::internal::CaptureStdout();  // the energy refill announces itself
    for (const Frame& frame : frames) {
        station->triggered = frame.used;
        updateSceneObject(root, 1.0);
        // The frame number tells which row of the table failed.
        EXPECT_DOUBLE_EQ(player.air, frame.air) << "frame " << frameNumber;
        EXPECT_DOUBLE_EQ(player.energy, frame.energy) << "frame " << frameNumber;
        ++frameNumber;
    }
    // The captured announcements are read back only to end the capture.
    testing::internal::GetCapturedStdout();
}

TEST_F(BehaviourTest, EnergyRefillAnnouncesEveryFrameItRuns) {
    SceneObject* station = animated({makeEnergyRefillAnimation()});
    station->triggered = true;
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 4; ++frame) {
        updateSceneObject(root, 1.0);
    }
    // 20, 40, then the frame that passes the limit; the fourth finds nothing left to run.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "increasing Energy\nincreasing Energy\nincreasing Energy\n");
}

TEST_F(BehaviourTest, TorusBoostAddsTwoHundredFiftyDegreesToItsSpin) {
    SceneObject* used = animated({makeTorusSpinAnimation(), makeTorusBoostAnimation()});
    SceneObject* idle = animated({makeTorusSpinAnimation(), makeTorusBoostAnimation()});
    used->triggered = true;
    // Three one-second frames; only the first sees the trigger, since an update consumes it.
    for (int frame = 0; frame < 3; ++frame) {
        updateSceneObject(root, 1.0);
    }
    const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);
    // Both spin the same way about y; the boost puts the used one 250 degrees further along, -270
    // against -20.
    const glm::mat4 expectedUsed = glm::rotate(identity, glm::radians(-270.0f), yAxis);
    const glm::mat4 expectedIdle = glm::rotate(identity, glm::radians(-20.0f), yAxis);
    // Compared element by element with a tolerance, since the rotations are built up in float.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(used->animationTransform[column][row], expectedUsed[column][row], 1e-5f);
            EXPECT_NEAR(idle->animationTransform[column][row], expectedIdle[column][row], 1e-5f);
        }
    }
}

TEST_F(BehaviourTest, TriggerReachesTheWholeSubtreeInOneUpdate) {
    struct Case {
        bool soundfx;
        std::string output;
    };
    const std::string playLine = "play: ./sounds/door_open_close.ogg\n";
    // With sound on, each of the two doors prints its play line once and the group, having no
    // sound, prints none; with sound off nothing is printed.
    for (const Case& soundCase : {Case{true, playLine + playLine}, Case{false, ""}}) {
        settings.soundfx = soundCase.soundfx;
        // A new group goes under root on each pass, and only the new group is triggered.
        SceneObject* group = animated({});
        auto* door = new SceneObject(identity, 8);
        door->soundName = "door_open_close";
        door->addAnimation(makeDoorAnimation());
        group->addChild(door);
        auto* innerDoor = new SceneObject(identity, 9);
        innerDoor->soundName = "door_open_close";
        innerDoor->addAnimation(makeDoorAnimation());
        door->addChild(innerDoor);
        group->triggered = true;
        testing::internal::CaptureStdout();
        updateSceneObject(root, 1.0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), soundCase.output);
        // One second of rise, reached through the group's trigger alone.
        EXPECT_NEAR(door->animationTransform[3].y, 4.0f / 3.0f, 1e-5f);
        EXPECT_NEAR(innerDoor->animationTransform[3].y, 4.0f / 3.0f, 1e-5f);
        // The update clears every trigger it passes down.
        EXPECT_FALSE(group->triggered || door->triggered || innerDoor->triggered);
    }
}

TEST_F(BehaviourTest, MeshObjectIsVisibleOnlyInFrontOfTheCurrentCamera) {
    MeshData data;
    data.addVertex(0, glm::vec3(1.0f, 1.0f, 1.0f), glm::vec2(0.0f), glm::vec3(0.0f), glm::vec3(0.0f),
                   glm::vec3(0.0f));
    BasicMesh mesh("Box", &data, nullptr, nullptr);
    // The start camera at z -5.9 looks along +z.
    auto* ahead =
        new MeshSceneObject(glm::translate(identity, glm::vec3(0.0f, 0.0f, 5.0f)), &mesh, nullptr, 2);
    auto* behind =
        new MeshSceneObject(glm::translate(identity, glm::vec3(0.0f, 0.0f, -20.0f)), &mesh, nullptr, 3);
    root.addChild(ahead);
    root.addChild(behind);
    // A zero time step, so that only visibility can change between the two checks.
    updateSceneObject(root, 0.0);
    EXPECT_TRUE(ahead->visible);
    EXPECT_FALSE(behind->visible);
    camera.yaw = 0.0f;  // now looking along -z
    updateSceneObject(root, 0.0);
    // Turning the camera swaps which of the two is in view.
    EXPECT_FALSE(ahead->visible);
    EXPECT_TRUE(behind->visible);
}

}  // namespace
