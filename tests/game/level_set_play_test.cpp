// Level sets played in one process: a player's set of three levels as a run from its first level
// to its end card, and a set's level chosen and played alone, each keeping its bests under its set's
// keys. Counted in frames of 1/60 s.
#include "GameTestWindow.h"

#include "ScratchFolder.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/Level.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;
// Beyond the last bulkhead of a level of one module, where its exit trigger lies.
const glm::vec3 pastTheExit{0.0f, -8.55f, 68.0f};

void runFrames(Game& game, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        game.runFrame(frameSeconds);
    }
}

// A player's data folder with one set, "trio", of three bare levels of one module each.
void writeTrio(const std::filesystem::path& dataFolder) {
    const std::filesystem::path set = dataFolder / "levels" / "trio";
    std::filesystem::create_directories(set);
    writeWholeFile(
        set / "set.toml",
        "format = 1\nid = \"trio\"\nname = \"Trio\"\nlevels = [\"a.toml\", \"b.toml\", \"c.toml\"]\n");
    for (const char* id : {"a", "b", "c"}) {
        writeWholeFile(set / (std::string(id) + ".toml"),
                       "format = 1\nid = \"" + std::string(id) + "\"\nname = \"Room " + id + "\"\n");
    }
}

size_t setIndexOf(const Game& game, const std::string& id) {
    const auto found = std::find_if(game.levelSets.begin(), game.levelSets.end(),
                                    [&id](const LevelSet& set) { return set.id == id; });
    return static_cast<size_t>(found - game.levelSets.begin());
}

// A game with the player's folder holding the trio, its bests kept there, timing from now on.
std::unique_ptr<Game> startWithTrio(const ScratchFolder& folder) {
    const std::filesystem::path data = folder.path() / "data";
    writeTrio(data);
    std::unique_ptr<Game> game = startQuietGame();
    runFrames(*game, 3);
    game->loadBestTimes(data.string());
    game->findPlayerLevelSets(data.string());
    // The quiet start's frames in debug mode would spoil a time.
    settings.debugMode = false;
    return game;
}

TEST(LevelSetPlay, APlayersSetOfThreeIsPlayedAsARunToItsEndCard) {
    ScratchFolder folder("set-run");
    std::unique_ptr<Game> game = startWithTrio(folder);
    const size_t trio = setIndexOf(*game, "trio");
    ASSERT_LT(trio, game->levelSets.size());
    ASSERT_EQ(game->levelSets.front().id, "station");

    // Mid-way through the first set's level 1, with the air drawn down: the set starts afresh.
    runFrames(*game, 30);
    game->player->air = 10.0;
    game->playSet(trio);
    EXPECT_EQ(game->player->air, game->player->maxAir);
    EXPECT_EQ(game->level->levelCount, 3);
    for (const char* name : {"Room a", "Room b", "Room c"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(game->flow, FlowState::Playing);
        EXPECT_EQ(game->level->levels.at(static_cast<size_t>(game->level->currentLevel - 1)).name, name);
        runFrames(*game, 30);
        movePlayerTo(pastTheExit);
        runFrames(*game, 5);
    }
    ASSERT_EQ(game->flow, FlowState::EndCard);
    EXPECT_EQ(game->endCard.kind, EndCard::Kind::Congratulations);
    ASSERT_EQ(game->runNews.levels.size(), 3u);
    for (const TimeNews& level : game->runNews.levels) {
        EXPECT_TRUE(level.newBest);
    }
    EXPECT_TRUE(game->runNews.run.newBest);

    game->waitForFileWrites();
    const std::string records = readWholeFile(folder.path() / "data" / "records.txt");
    for (const char* key : {"\ntrio.a=", "\ntrio.b=", "\ntrio.c=", "\ntrio.run="}) {
        EXPECT_NE(records.find(key), std::string::npos) << key << " not in " << records;
    }
    for (const char* firstSets : {"level1=", "level2=", "\nrun="}) {
        EXPECT_EQ(records.find(firstSets), std::string::npos) << firstSets << " in " << records;
    }
    endQuietGame(game);
}

TEST(LevelSetPlay, AChosenLevelIsPlayedAloneUnderItsSetsKey) {
    struct Case {
        const char* name;
        std::string set;
        size_t level;
        std::string levelName;  // on its end card
        std::string key;        // its best's line in the file
    };
    const Case cases[] = {
        {"another set's level", "trio", 1, "Room b", "\ntrio.b="},
        {"the first set's level keeps its old key", "station", 1, "Four Fans", "\nlevel2="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("set-chosen");
        std::unique_ptr<Game> game = startWithTrio(folder);
        game->handle(FlowEvent::PauseKey);
        ASSERT_EQ(game->flow, FlowState::Paused);
        game->playChosenLevel(setIndexOf(*game, c.set), c.level);
        EXPECT_EQ(game->flow, FlowState::Playing);
        EXPECT_EQ(game->level->levelCount, 1);
        EXPECT_EQ(game->level->levels.at(0).name, c.levelName);
        EXPECT_STREQ(game->overlayFrame(game->window->framebufferSize()).levelName, c.levelName.c_str());
        runFrames(*game, 30);
        movePlayerTo(pastTheExit);
        // The first set's levels are longer than one module: carried to its exit by the request.
        if (game->flow == FlowState::Playing && c.set == "station") {
            game->nextLevel();
        }
        runFrames(*game, 5);
        ASSERT_EQ(game->flow, FlowState::EndCard);
        EXPECT_EQ(game->endCard.kind, EndCard::Kind::LevelFinished);
        EXPECT_EQ(game->endCard.levelName, c.levelName);
        game->waitForFileWrites();
        const std::string records = readWholeFile(folder.path() / "data" / "records.txt");
        EXPECT_NE(records.find(c.key), std::string::npos) << records;
        EXPECT_EQ(records.find("run="), std::string::npos) << records;
        endQuietGame(game);
    }
}

}  // namespace
