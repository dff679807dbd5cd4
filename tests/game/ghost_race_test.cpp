// The ghost in the real game, on a level file played alone: which plays are kept as the level's
// ghost (a timed finish, also one paused on the way; not a skip, a death, debug mode or a reload), and
// how the next start races it: shown when it fits and the setting is on, told of once when it was
// recorded on another version of the level, moved aside when it cannot be read.
#include "GameTestWindow.h"

#include "ScratchFolder.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/GhostFile.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "scene/SceneObject.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <IL/il.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double frameSeconds = 1.0 / 60.0;

const char* const withFan = R"(format = 1
id = "deep"
name = "Deep"

[[place]]
prototype = "airfan"
section = "first"
)";

const char* const withStation = R"(format = 1
id = "deep"
name = "Deep"

[[place]]
prototype = "airfan"
section = "first"

[[place]]
prototype = "airstationInteract"
section = "last"
)";

void runFrames(Game& game, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        game.runFrame(frameSeconds);
    }
}

// Walks the player down the corridor's middle from `fromZ` to `toZ`, a step each frame.
void walk(Game& game, float fromZ, float toZ, int frames) {
    for (int frame = 1; frame <= frames; ++frame) {
        movePlayerTo(
            {0.0f, -8.55f, fromZ + (toZ - fromZ) * static_cast<float>(frame) / static_cast<float>(frames)});
        runFrames(game, 1);
    }
}

// The frame drawn again as the window shows it, words included, read back as RGB.
std::vector<unsigned char> drawnFrame(Game& game, bool withGhost) {
    const FramebufferSize framebuffer = gameTestWindow().framebufferSize();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (withGhost) {
        game.renderWorld();
    } else {
        game.level->render(0);
        game.hud.root->draw(0);
        game.level->render(1);
        game.hud.root->draw(0);
    }
    game.overlay.drawPlaying(game.overlayFrame(framebuffer));
    std::vector<unsigned char> pixels(static_cast<size_t>(framebuffer.width) * framebuffer.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, framebuffer.width, framebuffer.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void savePicture(const std::vector<unsigned char>& pixels, const std::string& name) {
    const FramebufferSize framebuffer = gameTestWindow().framebufferSize();
    const fs::path folder = "test-output/ghost";
    fs::create_directories(folder);
    ilInit();
    const ILuint image = ilGenImage();
    ilBindImage(image);
    ilTexImage(framebuffer.width, framebuffer.height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE,
               const_cast<unsigned char*>(pixels.data()));
    ilEnable(IL_FILE_OVERWRITE);
    ilSaveImage((folder / (name + ".png")).string().c_str());
    ilDeleteImage(image);
}

void reachTheExit(Game& game) {
    movePlayerTo({0.0f, -8.55f, 68.0f});
    runFrames(game, 5);
}

class GhostRaceTest : public testing::Test {
protected:
    void SetUp() override { writeWholeFile(levelFile(), withFan); }
    void TearDown() override {
        if (game) {
            endQuietGame(game);
        }
        settings = Settings{};
    }

    fs::path levelFile() const { return scratch.path() / "deep.toml"; }
    std::string dataFolder() const { return (scratch.path() / "data").string(); }
    std::string ghostPath() const { return ghostFilePath(dataFolder(), "deep"); }

    // A level played alone and timed from here on, with its ghosts in the scratch data folder.
    Game& startTimedLevel(bool ghostSetting = true) {
        if (game) {
            endQuietGame(game);
        }
        game = startQuietGame(levelFile().string());
        runFrames(*game, 3);
        // The quiet start plays in debug mode, which spoils a time: the clock and the ghost start anew.
        settings.debugMode = false;
        settings.ghost = ghostSetting;
        game->runClock = RunClock(1);
        game->loadBestTimes(dataFolder());
        return *game;
    }

    // Plays a timed second and a half, then `during`, then a second more, then `finish`; returns
    // whether a ghost was kept.
    bool ghostKeptAfter(const std::function<void(Game&)>& during, const std::function<void(Game&)>& finish) {
        Game& played = startTimedLevel();
        runFrames(played, 90);
        during(played);
        runFrames(played, 60);
        finish(played);
        played.waitForFileWrites();
        return fs::exists(ghostPath());
    }

    ScratchFolder scratch{"ghost-race"};
    std::unique_ptr<Game> game;
};

TEST_F(GhostRaceTest, OnlyATimedFinishKeepsTheRecording) {
    const auto nothing = [](Game&) {};
    struct Case {
        const char* name;
        std::function<void(Game&)> during;
        std::function<void(Game&)> finish;
        bool kept;
    };
    const Case cases[] = {
        {"a timed finish", nothing, reachTheExit, true},
        {"paused on the way",
         [](Game& game) {
             game.handle(FlowEvent::PauseKey);
             runFrames(game, 120);
             game.handle(FlowEvent::Resume);
         },
         reachTheExit, true},
        {"skipped", nothing, [](Game& game) { game.nextLevel(LevelEnd::Skipped); }, false},
        {"out of air",
         [](Game& game) {
             game.player->air = 0.0;
             runFrames(game, 2);
         },
         reachTheExit, false},
        {"a frame in debug mode",
         [](Game& game) {
             settings.debugMode = true;
             runFrames(game, 1);
             settings.debugMode = false;
         },
         reachTheExit, false},
        {"reloaded from its file",
         [this](Game& game) {
             writeWholeFile(levelFile(), withStation);
             runFrames(game, 60);
             writeWholeFile(levelFile(), withFan);
             runFrames(game, 60);
         },
         reachTheExit, false},
    };
    for (const Case& play : cases) {
        fs::remove(ghostPath());
        EXPECT_EQ(ghostKeptAfter(play.during, play.finish), play.kept) << play.name;
        if (play.kept) {
            GhostRun kept;
            ASSERT_EQ(parseGhostFile(readWholeFile(ghostPath()), kept), "") << play.name;
            EXPECT_EQ(kept.levelId, "deep");
            // The level's time is its playing frames only, whatever the pause (the frame after a
            // resume stands still), up to the frame that reached the exit; the samples lie within it.
            EXPECT_GE(kept.levelSeconds, 150 * frameSeconds - 1e-3) << play.name;
            EXPECT_LE(kept.levelSeconds, 155 * frameSeconds + 1e-3) << play.name;
            EXPECT_NEAR(static_cast<double>(kept.samples.size()), kept.levelSeconds * ghostSamplesPerSecond,
                        2.0)
                << play.name;
            EXPECT_LE(kept.samples.back().levelSeconds, kept.levelSeconds + 1e-3) << play.name;
        }
    }
}

TEST_F(GhostRaceTest, TheNextStartRacesAFittingGhostAndTellsOfAnotherVersionOnce) {
    ASSERT_TRUE(ghostKeptAfter([](Game&) {}, reachTheExit));
    const std::string firstGhost = readWholeFile(ghostPath());

    Game& racing = startTimedLevel();
    runFrames(racing, 10);
    ASSERT_TRUE(racing.ghostRace.pose());
    EXPECT_NEAR(racing.ghostRace.pose()->eye[2], cameraStartPosition.z, 0.5f) << "at the start as it was";
    // A slower finish keeps the faster ghost.
    runFrames(racing, 200);
    reachTheExit(racing);
    racing.waitForFileWrites();
    EXPECT_EQ(readWholeFile(ghostPath()), firstGhost);

    runFrames(startTimedLevel(false), 10);
    EXPECT_FALSE(game->ghostRace.pose()) << "the setting is off";
    // Switched on in the menu, it holds at once.
    settings.ghost = true;
    runFrames(*game, 1);
    EXPECT_TRUE(game->ghostRace.pose());

    // The level changed: its ghost is not shown, the window says why, and the next finish replaces it.
    writeWholeFile(levelFile(), withStation);
    Game& changed = startTimedLevel();
    runFrames(changed, 10);
    EXPECT_FALSE(changed.ghostRace.pose());
    EXPECT_EQ(changed.notice.text(), "No ghost: it was recorded on another version of this level");
    runFrames(changed, 200);
    reachTheExit(changed);
    changed.waitForFileWrites();
    EXPECT_NE(readWholeFile(ghostPath()), firstGhost);
    Game& again = startTimedLevel();
    runFrames(again, 10);
    EXPECT_TRUE(again.ghostRace.pose()) << "the new version's ghost";
}

// The first play opens the first door, walks down the corridor in six seconds once it has risen and
// opens the exit door; the second goes straight to the exit door, opens it two seconds sooner and
// turns round: the ghost, still on its way, walks up the dark corridor towards the player, its visor
// lit, and the split says the player is ahead, in green.
TEST_F(GhostRaceTest, TheGhostIsSeenInTheCorridorAndTheSplitSaysAhead) {
    Game& first = startTimedLevel();
    movePlayerTo({0.0f, -8.55f, -3.0f});
    runFrames(first, 10);
    first.useObject();
    runFrames(first, 200);
    walk(first, -3.0f, 58.0f, 360);
    first.useObject();
    runFrames(first, 200);
    reachTheExit(first);
    first.waitForFileWrites();
    ASSERT_TRUE(fs::exists(ghostPath()));

    Game& second = startTimedLevel();
    movePlayerTo({0.0f, -8.55f, -3.0f});
    runFrames(second, 10);
    second.useObject();
    runFrames(second, 400);
    movePlayerTo({0.0f, -8.55f, 58.0f});
    runFrames(second, 40);
    second.useObject();
    const Split* split = second.ghostRace.splitShowing();
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->side, SplitSide::Ahead);
    EXPECT_EQ(split->text.rfind("−0:0", 0), 0u) << split->text;
    cameraList.at(0)->yaw = 0.0f;
    runFrames(second, 50);
    ASSERT_TRUE(second.ghostRace.pose());
    EXPECT_LT(second.ghostRace.pose()->eye[2], cameraList.at(0)->position.z - 5.0f) << "on its way up";
    ASSERT_NE(second.ghostRace.splitShowing(), nullptr) << "two seconds at a door";

    const std::vector<unsigned char> with = drawnFrame(second, true);
    const std::vector<unsigned char> without = drawnFrame(second, false);
    size_t changed = 0;
    for (size_t pixel = 0; pixel < with.size(); pixel += 3) {
        changed +=
            std::equal(with.begin() + pixel, with.begin() + pixel + 3, without.begin() + pixel) ? 0 : 1;
    }
    EXPECT_GT(changed, with.size() / 3 / 200) << "the figure covers a two-hundredth of the picture at least";
    savePicture(with, "ghost-ahead");
}

TEST_F(GhostRaceTest, AnUnreadableGhostIsSetAsideAndSaidInTheWindow) {
    fs::create_directories(fs::path(ghostPath()).parent_path());
    writeWholeFile(ghostPath(), "CVGHOST\n\x01");
    Game& started = startTimedLevel();
    EXPECT_FALSE(started.ghostRace.pose());
    EXPECT_EQ(started.notice.text(), "Ghost unreadable: the file is set aside (see the console)");
    EXPECT_FALSE(fs::exists(ghostPath()));
    size_t setAside = 0;
    for (const std::string& name : namesIn(fs::path(ghostPath()).parent_path())) {
        setAside += name.rfind("deep.ghost.broken-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(setAside, 1u);
}

// A level chosen on the Levels page after a level of the run was finished: its end card shows its
// own split against its ghost, not the line of the run's level before it.
TEST_F(GhostRaceTest, AChosenLevelsEndCardShowsItsOwnSplit) {
    game = startQuietGame();
    runFrames(*game, 3);
    settings.debugMode = false;
    game->runClock = RunClock(2);
    game->loadBestTimes(dataFolder());
    runFrames(*game, 60);
    reachTheExit(*game);
    game->waitForFileWrites();
    ASSERT_TRUE(fs::exists(ghostFilePath(dataFolder(), "station.level1"))) << "kept as its first ghost";

    game->playChosenLevel(0, 0);
    runFrames(*game, 30);
    reachTheExit(*game);
    ASSERT_EQ(game->flow, FlowState::EndCard);
    ASSERT_EQ(game->ghostRace.levelSplits().size(), 1u);
    const std::string& split = game->ghostRace.levelSplits().front();
    ASSERT_FALSE(split.empty());
    EXPECT_NE(game->endCard.timesText.find(split), std::string::npos) << game->endCard.timesText;
}

}  // namespace
