// The game's file writes go through its file worker: a screenshot and a new best time are written
// off the frame, the window says so once the worker is done, and the game's end waits for the writes
// still pending. The settings the menu saves give their keys back when the save fails.
#include "GameTestWindow.h"
#include "ScratchFolder.h"

#include "app/game/Game.h"
#include "core/BestTimes.h"
#include "core/Settings.h"
#include "level/Level.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double frameSeconds = 1.0 / 8.0;

class FileWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = startQuietGame();
        game->running = true;
        game->screenshotFolder = (scratch.path() / "shots").string();
        runFrames(3);
    }

    void TearDown() override {
        if (game) {
            endQuietGame(game);
        }
        settings = kept;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(frameSeconds));
        }
    }

    void press(int key) { sendInput(*game, keyEvent(key, GLFW_PRESS)); }

    const Settings kept = settings;
    ScratchFolder scratch{"file-writes"};
    std::unique_ptr<Game> game;
};

TEST_F(FileWritesTest, AScreenshotAndABestTimeAreWrittenOffTheFrameAndTheEndWaitsForThem) {
    game->loadBestTimes((scratch.path() / "data").string());
    // The quiet start's frames in debug mode spoil a time: the clock starts anew without it.
    settings.debugMode = false;
    game->runClock = RunClock(game->level->levelCount);
    runFrames(8);
    // Two within one second: named in turn on the worker, the second gets a name of its own.
    press(GLFW_KEY_F12);
    runFrames(1);
    press(GLFW_KEY_F12);
    runFrames(1);
    game->waitForFileWrites();
    const std::set<std::string> shots = namesIn(scratch.path() / "shots");
    ASSERT_EQ(shots.size(), 2u);
    const std::string saidPrefix = "Screenshot saved: " + (scratch.path() / "shots").string() + "/";
    const std::string said = game->notice.text();
    ASSERT_EQ(said.rfind(saidPrefix, 0), 0u) << said;
    EXPECT_EQ(shots.count(said.substr(saidPrefix.size())), 1u) << said;

    // The exit, a screenshot and the game's end at once: both writes are still pending as it ends.
    press(GLFW_KEY_F12);
    runFrames(1);
    game->nextLevel();
    ASSERT_EQ(game->level->currentLevel, 2);
    EXPECT_TRUE(game->runNews.levels[0].newBest);
    // The card's news and the level card's best show at once, before the file is written.
    const std::optional<double> levelSeconds = game->runNews.levels[0].seconds;
    ASSERT_TRUE(levelSeconds);
    EXPECT_EQ(game->records.best.levelSeconds[0], levelSeconds);
    endQuietGame(game);

    EXPECT_EQ(namesIn(scratch.path() / "shots").size(), 3u);
    BestTimes written;
    ASSERT_EQ(parseBestTimes(readWholeFile(scratch.path() / "data" / "records.txt"), written), "");
    EXPECT_EQ(written.levelSeconds[0], levelSeconds);
}

TEST_F(FileWritesTest, AFailedSettingsSaveGivesItsKeysBackUnlessALaterSaveTookThem) {
    std::ofstream(scratch.path() / "blocked") << "a file where the config folder should be\n";
    game->settingsPath = (scratch.path() / "blocked" / "settings.conf").string();
    // The master volume down on the Settings page, then the resume saves it and fails.
    for (int key : {GLFW_KEY_P, GLFW_KEY_DOWN, GLFW_KEY_ENTER, GLFW_KEY_LEFT, GLFW_KEY_P}) {
        press(key);
    }
    ASSERT_EQ(game->flow, FlowState::Playing);
    EXPECT_TRUE(game->menu.changedKeys().empty());
    // Before the worker tells of the failure, the field of view and the volume change again.
    for (int key : {GLFW_KEY_P, GLFW_KEY_DOWN, GLFW_KEY_ENTER, GLFW_KEY_LEFT}) {
        press(key);
    }
    for (int i = 0; i < 5; ++i) {
        press(GLFW_KEY_DOWN);
    }
    press(GLFW_KEY_RIGHT);
    const std::vector<SettingId> changedAgain = {SettingId::MasterVolume, SettingId::FieldOfView};
    EXPECT_EQ(game->menu.changedKeys(), changedAgain);
    testing::internal::CaptureStderr();
    game->waitForFileWrites();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Settings not saved: cannot read '" + game->settingsPath + "': Not a directory\n");
    EXPECT_EQ(game->notice.text(), "Settings not saved (see the console); they hold until you quit");
    // Listed once each: the volume was listed again already.
    EXPECT_EQ(game->menu.changedKeys(), changedAgain);

    // A save that takes both again and fails while no change is made meanwhile gives both back, and
    // the next save that works writes them with their values as they are now.
    press(GLFW_KEY_P);
    ASSERT_EQ(game->flow, FlowState::Playing);
    game->settingsPath = (scratch.path() / "settings.conf").string();
    press(GLFW_KEY_P);
    press(GLFW_KEY_P);
    testing::internal::CaptureStderr();
    game->waitForFileWrites();
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Settings not saved: ", 0), 0u);
    EXPECT_EQ(game->menu.changedKeys(), changedAgain);
    press(GLFW_KEY_P);
    press(GLFW_KEY_P);
    game->waitForFileWrites();
    EXPECT_TRUE(game->menu.changedKeys().empty());
    const std::string written = readWholeFile(scratch.path() / "settings.conf");
    EXPECT_EQ(written.rfind("masterVolume=" + std::to_string(settings.masterVolume) + "\nfieldOfView=", 0),
              0u)
        << written;
}

}  // namespace
