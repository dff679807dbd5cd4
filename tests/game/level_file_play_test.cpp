// A level file played alone: modules in a row with doors between them and the exit at the last
// bulkhead, and the live reload that follows the file's saves, counted in frames of 1/60 s.
#include "GameTestWindow.h"

#include "SceneWalk.h"
#include "ScratchFolder.h"
#include "shown_picture.h"

#include "app/game/Game.h"
#include "app/window/Framebuffer.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"
#include "import/ObjectLoader.h"
#include "level/Level.h"
#include "scene/SceneObject.h"

#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

void runFrames(Game& game, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        game.runFrame(frameSeconds);
    }
}

std::vector<MeshSceneObject*> objectsOf(const Game& game, const ObjectLoader& model) {
    std::vector<MeshSceneObject*> found;
    for (MeshSceneObject* object : meshObjectsBelow(*game.level->scene)) {
        if (object->mesh == model.mesh) {
            found.push_back(object);
        }
    }
    return found;
}

float worldZ(const SceneObject& object) { return object.worldTransform[3].z; }

std::unique_ptr<Game> startLevelFile(const std::filesystem::path& file) {
    std::unique_ptr<Game> game = startQuietGame(file.string());
    runFrames(*game, 3);
    return game;
}

// Eight modules: the far end lies well outside the sky box of one module.
const char* const eightModules = R"(format = 1
id = "long-way"
name = "The Long Way"
modules = 8

[[place]]
prototype = "airfan"
module = 2
section = "first"
)";

TEST(LevelFilePlay, ModulesInARowOpenTheirInnerDoorsAndOnlyTheLastBulkheadEndsTheLevel) {
    ScratchFolder folder("level-modules");
    writeWholeFile(folder.path() / "long.toml", eightModules);
    std::unique_ptr<Game> game = startLevelFile(folder.path() / "long.toml");
    Level& level = *game->level;
    ASSERT_EQ(level.levelCount, 1);

    std::vector<float> exits;
    for (const MeshSceneObject* object : meshObjectsBelow(*level.scene)) {
        if (object->levelExit) {
            exits.push_back(worldZ(*object));
        }
    }
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NEAR(exits[0], 7 * 89.0f + 60.0f, 1e-3f);
    // The fan went into the second module's own first section.
    const std::vector<MeshSceneObject*> fans = objectsOf(*game, *level.airFan);
    ASSERT_EQ(fans.size(), 1u);
    EXPECT_NEAR(worldZ(*fans[0]), 89.0f + 10.0f, 1e-3f);

    // The two doors between the first and the second module open as doors.
    for (const float doorZ : {61.0f, 88.0f}) {
        MeshSceneObject* door = nullptr;
        for (MeshSceneObject* candidate : objectsOf(*game, *level.separationDoor)) {
            if (std::abs(worldZ(*candidate) - doorZ) < 1e-3f) {
                door = candidate;
            }
        }
        ASSERT_NE(door, nullptr) << "no door at z " << doorZ;
        movePlayerTo({0.0f, -8.55f, doorZ - 2.0f});
        runFrames(*game, 2);
        game->useObject();
        runFrames(*game, 4 * 60);
        EXPECT_NEAR(door->animationTransform[3].y, 4.0f, 1e-3f) << "door at z " << doorZ;
    }

    // The sky shows through the last module's window, far beyond the one module's box.
    Camera& camera = *cameraList.at(0);
    movePlayerTo({0.0f, -8.55f, 7 * 89.0f + 30.0f});
    runFrames(*game, 2);
    // Ahead and up, at the windows in the upper diagonal faces.
    camera.pitch = -45.0f;
    runFrames(*game, 2);
    EXPECT_TRUE(level.view.skyboxDrawn());

    movePlayerTo({0.0f, -8.55f, 68.0f});
    runFrames(*game, 5);
    EXPECT_EQ(game->flow, FlowState::Playing) << "an inner bulkhead's trigger ended the level";
    movePlayerTo({0.0f, -8.55f, 7 * 89.0f + 68.0f});
    runFrames(*game, 5);
    EXPECT_EQ(game->flow, FlowState::EndCard);
    endQuietGame(game);
}

// A level of `modules` modules with a fan in the first section of each.
std::string fanInEveryModule(int modules) {
    std::string text =
        "format = 1\nid = \"fans\"\nname = \"Fans\"\nmodules = " + std::to_string(modules) + "\n";
    for (int module = 1; module <= modules; ++module) {
        text += "\n[[place]]\nprototype = \"airfan\"\nmodule = " + std::to_string(module) +
                "\nsection = \"first\"\n";
    }
    return text;
}

// Opens the door at `doorZ` as a player standing in front of it would.
void openDoorAt(Game& game, float doorZ) {
    movePlayerTo({0.0f, -8.55f, doorZ - 2.0f});
    runFrames(game, 2);
    game.useObject();
    runFrames(game, 4 * 60);
}

std::vector<MeshSceneObject*> fansInTheirRow(const Game& game) {
    std::vector<MeshSceneObject*> fans = objectsOf(game, *game.level->airFan);
    std::sort(fans.begin(), fans.end(),
              [](const MeshSceneObject* a, const MeshSceneObject* b) { return worldZ(*a) < worldZ(*b); });
    return fans;
}

TEST(LevelFilePlay, ModulesOutOfSightSleepAndWakeWithTheirFansWhereTheyWouldHaveBeen) {
    ScratchFolder folder("level-dormant");
    writeWholeFile(folder.path() / "fans.toml", fanInEveryModule(4));
    std::unique_ptr<Game> game = startLevelFile(folder.path() / "fans.toml");
    Level& level = *game->level;
    const std::vector<MeshSceneObject*> fans = fansInTheirRow(*game);
    ASSERT_EQ(fans.size(), 4u);
    EXPECT_EQ(level.dormancy.awake(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(fans[1]->rigidBody->getActivationState(), ISLAND_SLEEPING);
    const glm::mat4 asleepAt = fans[2]->animationTransform;
    runFrames(*game, 30);
    EXPECT_EQ(fans[2]->animationTransform, asleepAt) << "a fan behind closed doors turns";
    EXPECT_NE(fans[0]->animationTransform, asleepAt);

    // Each door opened wakes the module whose own door is the next one on the way.
    const struct {
        float doorZ;
        std::vector<bool> awake;
    } doors[] = {
        {61.0f, {true, true, false, false}},
        {88.0f, {true, true, false, false}},
        {150.0f, {true, true, true, false}},
    };
    for (const auto& door : doors) {
        openDoorAt(*game, door.doorZ);
        EXPECT_EQ(level.dormancy.awake(), door.awake) << "door at z " << door.doorZ;
    }
    // Every fan started turning with the level: the ones that slept caught up with the first.
    for (size_t fan = 1; fan < 3; ++fan) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(fans[fan]->animationTransform[column][row],
                            fans[0]->animationTransform[column][row], 1e-4f)
                    << "fan " << fan;
            }
        }
        EXPECT_EQ(fans[fan]->rigidBody->getActivationState(), DISABLE_DEACTIVATION) << "fan " << fan;
    }
    EXPECT_EQ(fans[3]->animationTransform, asleepAt);
    endQuietGame(game);
}

TEST(LevelFilePlay, APlayerWalksFromModuleToModuleButNotBackOutOfTheStart) {
    ScratchFolder folder("level-walk-on");
    writeWholeFile(folder.path() / "long.toml", eightModules);
    std::unique_ptr<Game> game = startLevelFile(folder.path() / "long.toml");
    Camera& camera = *cameraList.at(0);
    sendInput(*game, keyEvent(GLFW_KEY_S, GLFW_PRESS));
    runFrames(*game, 60);
    sendInput(*game, keyEvent(GLFW_KEY_S, GLFW_RELEASE));
    EXPECT_GT(camera.position.z, -7.0f) << "the slab behind the start lets the player out";

    openDoorAt(*game, 61.0f);
    openDoorAt(*game, 88.0f);
    movePlayerTo({0.0f, -8.55f, 63.0f});
    sendInput(*game, keyEvent(GLFW_KEY_W, GLFW_PRESS));
    runFrames(*game, 7 * 60);
    sendInput(*game, keyEvent(GLFW_KEY_W, GLFW_RELEASE));
    EXPECT_GT(camera.position.z, 89.0f) << "the bulkheads between the modules hold the player back";
    EXPECT_EQ(game->flow, FlowState::Playing);
    endQuietGame(game);
}

// What the player sees at the start does not depend on how long the level is.
TEST(LevelFilePlay, ALongLevelStartsWithTheSamePictureAsOneModule) {
    ScratchFolder folder("level-start-picture");
    std::vector<std::vector<unsigned char>> pictures;
    std::vector<int32_t> drawn;
    for (const int modules : {1, 10}) {
        const std::filesystem::path file = folder.path() / ("fans" + std::to_string(modules) + ".toml");
        writeWholeFile(file, fanInEveryModule(modules));
        std::unique_ptr<Game> game = startLevelFile(file);
        runFrames(*game, 30);
        const FramebufferSize size = game->window->framebufferSize();
        pictures.push_back(shownPicture(game->window->handle, size.width, size.height));
        drawn.push_back(frameState.drawnObjects);
        endQuietGame(game);
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the start of ten modules looks different";
}

const char* const withFan = R"(format = 1
id = "deep"
name = "Deep"

[[place]]
prototype = "airfan"
section = "first"
)";

const char* const withFanAndStation = R"(format = 1
id = "deep"
name = "Deep"

[[place]]
prototype = "airfan"
section = "first"

[[place]]
prototype = "airstationInteract"
section = "last"
)";

const char* const misspelt = R"(format = 1
id = "deep"
name = "Deep"

[[place]]
prototype = "airfann"
section = "first"
)";

// A cube where the player will stand, so the reload cannot keep them there.
const char* const cubeInTheWay = R"(format = 1
id = "deep"
name = "Deep"

[[place]]
model = "cubeObstacle"
template = "cube"
id = 1001
section = "window"
position = [0, -7.75, 0]
)";

// Frames until the game has taken the file's new state, at most two seconds' worth.
int framesUntil(Game& game, const std::function<bool()>& done) {
    for (int frame = 1; frame <= 120; ++frame) {
        game.runFrame(frameSeconds);
        if (done()) {
            return frame;
        }
    }
    return -1;
}

TEST(LevelFilePlay, ASavedFileIsRebuiltWithinASecondAndABrokenEditKeepsTheLevel) {
    ScratchFolder folder("level-reload");
    const std::filesystem::path file = folder.path() / "deep.toml";
    writeWholeFile(file, withFan);
    std::unique_ptr<Game> game = startLevelFile(file);
    Level& level = *game->level;
    const auto stations = [&] { return objectsOf(*game, *level.airStation).size(); };
    ASSERT_EQ(stations(), 0u);

    // The first door opened, and the player has walked in; the place stays free after the edit, so
    // they stay.
    movePlayerTo({0.0f, -8.55f, -3.0f});
    runFrames(*game, 2);
    game->useObject();
    runFrames(*game, 60);
    const auto openDoors = [&] {
        size_t open = 0;
        for (const MeshSceneObject* door : objectsOf(*game, *level.separationDoor)) {
            open += door->animationTransform != glm::mat4(1.0f) ? 1 : 0;
        }
        return open;
    };
    ASSERT_EQ(openDoors(), 1u);
    movePlayerTo({0.0f, -8.55f, 25.0f});
    runFrames(*game, 30);
    const glm::vec3 stood = cameraList.at(0)->position;
    writeWholeFile(file, withFanAndStation);
    const int rebuilt = framesUntil(*game, [&] { return stations() == 1; });
    EXPECT_GT(rebuilt, 0);
    EXPECT_LE(rebuilt, 60);
    EXPECT_LT(glm::distance(cameraList.at(0)->position, stood), 1.5f);
    EXPECT_EQ(openDoors(), 0u) << "doors start closed again";

    writeWholeFile(file, misspelt);
    const int refused =
        framesUntil(*game, [&] { return game->notice.text().find("airfann") != std::string::npos; });
    EXPECT_GT(refused, 0);
    EXPECT_LE(refused, 60);
    EXPECT_NE(game->notice.text().find("deep.toml:6:13: unknown prototype"), std::string::npos)
        << game->notice.text();
    runFrames(*game, 60);
    EXPECT_EQ(stations(), 1u) << "the running level stays as it was";

    // An editor's save: a new file renamed over the old one.
    writeWholeFile(folder.path() / "deep.toml.new", cubeInTheWay);
    std::filesystem::rename(folder.path() / "deep.toml.new", file);
    movePlayerTo({0.0f, -7.75f, 30.0f});
    const int renamed = framesUntil(*game, [&] { return objectsOf(*game, *level.cubeObstacle).size() == 1; });
    EXPECT_GT(renamed, 0);
    EXPECT_LE(renamed, 60);
    EXPECT_EQ(stations(), 0u);
    EXPECT_NEAR(cameraList.at(0)->position.z, cameraStartPosition.z, 0.1f)
        << "the cube took the player's place";

    // The window lost the focus to the editor: the game is paused, and follows the file all the same.
    game->handle(FlowEvent::FocusLost);
    ASSERT_EQ(game->flow, FlowState::Paused);
    writeWholeFile(file, withFanAndStation);
    const int whilePaused = framesUntil(*game, [&] { return stations() == 1; });
    EXPECT_GT(whilePaused, 0);
    EXPECT_LE(whilePaused, 60);
    EXPECT_EQ(game->flow, FlowState::Paused);
    endQuietGame(game);
}

TEST(LevelFilePlay, ALevelPlayedAloneKeepsItsBestUnderItsOwnIdOnly) {
    ScratchFolder folder("level-best");
    writeWholeFile(folder.path() / "deep.toml", withFan);
    std::unique_ptr<Game> game = startLevelFile(folder.path() / "deep.toml");
    // The quiet start ran its first frames in debug mode, which spoil a time: the clock starts anew.
    settings.debugMode = false;
    game->runClock = RunClock(1);
    game->loadBestTimes((folder.path() / "data").string());
    runFrames(*game, 60);
    movePlayerTo({0.0f, -8.55f, 68.0f});
    runFrames(*game, 5);
    ASSERT_EQ(game->flow, FlowState::EndCard);
    EXPECT_EQ(game->endCard.kind, EndCard::Kind::LevelFinished);
    EXPECT_EQ(game->endCard.levelName, "Deep");

    game->waitForFileWrites();
    const std::string records = readWholeFile(folder.path() / "data" / "records.txt");
    EXPECT_NE(records.find("\ndeep=1."), std::string::npos) << records;
    for (const char* shipped : {"level1=", "level2=", "run="}) {
        EXPECT_EQ(records.find(shipped), std::string::npos) << shipped << " in " << records;
    }
    endQuietGame(game);
}

}  // namespace
