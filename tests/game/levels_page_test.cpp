// The pause menu's Levels page on a real game with more rows than the window holds: reached from
// the Pause page with the keys, moved through with the paging keys, the pad and the wheel, drawn
// with the focused row marked where the layout puts it, and left with the pad's Back. The picture
// is kept in test-output/levels/ to look at.
#include "GameTestWindow.h"
#include "ScratchFolder.h"
#include "shown_picture.h"

#include "app/game/Game.h"
#include "app/menu/MenuDrawer.h"
#include "app/window/Window.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "render/PngFile.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

// Three sets of twelve levels; the second set's fourth file does not read, the third set not at all.
std::vector<LevelsPageRow> manyRows() {
    std::vector<LevelsPageRow> rows;
    const char* names[] = {"Station", "Outer Ring", "mine"};
    for (size_t set = 0; set < 3; ++set) {
        rows.push_back({LevelsRowKind::Set, names[set], set == 0 ? "4:12.00" : "", "", set, 0});
        if (set == 2) {
            rows.back().brokenReason =
                "set.toml, line 4: \"levels\" lists fanworks.toml, which is not in the "
                "folder, nor any other level file it could stand for";
            continue;
        }
        for (size_t level = 0; level < 12; ++level) {
            rows.push_back({LevelsRowKind::Level, "Level " + std::to_string(level + 1),
                            level % 3 == 2 ? "" : "1:2" + std::to_string(level % 10) + ".41", "", set,
                            level});
        }
    }
    rows[13 + 4].brokenReason = "line 12: a door at (4, 0, 9) leads to a room that is not in the level";
    rows[13 + 4].name = "gauntlet.toml";
    return rows;
}

class LevelsPageGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        kept = settings;
        game = startQuietGame();
        game->running = true;
        runFrames(2);
    }

    void TearDown() override {
        endQuietGame(game);
        settings = kept;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(frameSeconds));
        }
    }

    void press(int key) {
        sendInput(*game, keyEvent(key, GLFW_PRESS));
        sendInput(*game, keyEvent(key, GLFW_RELEASE));
    }

    Settings kept;
    std::unique_ptr<Game> game;
};

TEST_F(LevelsPageGameTest, TheLevelsPageScrollsByKeysPadAndWheelAndShowsTheFocusedRow) {
    press(GLFW_KEY_P);
    for (int key : {GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_ENTER}) {
        press(key);
    }
    ASSERT_EQ(game->menu.page(), MenuPage::Levels);
    // Rows beyond what the shipped sets give, as the game would hand them over.
    game->menu.setLevelRows(manyRows());
    EXPECT_EQ(game->menu.focusedItem(), 1u);
    const size_t window = game->menuLayout().rowsShown();
    ASSERT_LT(window, game->menu.items().size());

    press(GLFW_KEY_PAGE_DOWN);
    EXPECT_EQ(game->menu.focusedItem(), 1u + window);
    sendInput(*game, padButtonEvent(GLFW_GAMEPAD_BUTTON_DPAD_DOWN));
    EXPECT_EQ(game->menu.focusedItem(), 2u + window);
    EXPECT_TRUE(game->menuLayout().shows(game->menu.focusedItem()));

    // The wheel over the list scrolls it a row a notch.
    const size_t firstBefore = game->menuLayout().firstShownItem;
    const PixelRect panel = game->menuLayout().panel;
    InputEvent wheel;
    wheel.kind = InputKind::Wheel;
    wheel.x = panel.x + panel.width * 0.5f;  // the test window's framebuffer is its size in screen units
    wheel.y = panel.y + panel.height * 0.5f;
    wheel.wheelNotches = -2.0;
    sendInput(*game, wheel);
    const MenuLayout scrolled = game->menuLayout();
    EXPECT_EQ(scrolled.firstShownItem, firstBefore + 2);
    EXPECT_TRUE(scrolled.moreAbove());
    EXPECT_TRUE(scrolled.moreBelow());
    ASSERT_TRUE(scrolled.shows(game->menu.focusedItem()));

    // Drawn: the focused row's marker where the layout puts it.
    runFrames(1);
    const FramebufferSize size = gameTestWindow().framebufferSize();
    const std::vector<unsigned char> shown = shownPicture(game->window->handle, size.width, size.height);
    ASSERT_EQ(shown.size(), static_cast<size_t>(size.width * size.height * 3));
    EXPECT_EQ(writePngFile("test-output/levels/levels-page.png", size.width, size.height, shown), "");
    const PixelRect& marker = scrolled.place(game->menu.focusedItem()).marker;
    const auto x = static_cast<size_t>(marker.x + marker.width * 0.5f);
    const auto y =
        static_cast<size_t>(size.height) - 1 - static_cast<size_t>(marker.y + marker.height * 0.5f);
    const unsigned char* pixel = &shown[(y * static_cast<size_t>(size.width) + x) * 3];
    EXPECT_NEAR(pixel[0], menuMarkerColor.red, 4);
    EXPECT_NEAR(pixel[1], menuMarkerColor.green, 4);
    EXPECT_NEAR(pixel[2], menuMarkerColor.blue, 4);

    sendInput(*game, padButtonEvent(GLFW_GAMEPAD_BUTTON_B));
    EXPECT_EQ(game->menu.page(), MenuPage::Pause);
    EXPECT_STREQ(game->menu.items()[game->menu.focusedItem()].label, "Levels");
    EXPECT_EQ(game->flow, FlowState::Paused);
}

// The rows the game makes of its sets: both shipped sets, each level's best, a player's set dropped
// in after the start, and the chosen level played alone afresh, through the pad and the keys.
TEST_F(LevelsPageGameTest, ALevelOfEitherShippedSetOrADroppedInSetStartsFromThePage) {
    ScratchFolder data("levels-page");
    game->findPlayerLevelSets(data.path().string());
    game->records.best.levelSeconds = {61.5, std::nullopt};
    const std::filesystem::path mine = data.path() / "levels" / "mine";
    std::filesystem::create_directories(mine);
    writeWholeFile(mine / "set.toml",
                   "format = 1\nid = \"mine\"\nname = \"Mine\"\nlevels = [\"a.toml\", \"gone.toml\"]\n");
    writeWholeFile(mine / "a.toml", "format = 1\nid = \"a\"\nname = \"Room A\"\n");

    for (int button : {GLFW_GAMEPAD_BUTTON_START, GLFW_GAMEPAD_BUTTON_DPAD_UP, GLFW_GAMEPAD_BUTTON_DPAD_UP,
                       GLFW_GAMEPAD_BUTTON_A}) {
        sendInput(*game, padButtonEvent(button));
    }
    ASSERT_EQ(game->menu.page(), MenuPage::Levels);
    const std::vector<LevelsPageRow>& rows = game->menu.levelRows();
    std::vector<std::string> names;
    for (const LevelsPageRow& row : rows) {
        names.push_back(row.name);
    }
    const std::vector<std::string> expected = {"Station",  "Bars and a Cube", "Four Fans",    "Outer Ring",
                                               "The Dock", "Fanworks",        "The Gauntlet", "Mine",
                                               "Room A",   "gone.toml"};
    EXPECT_EQ(names, expected);
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(rows[1].bestTime, "1:01.50");
    EXPECT_EQ(rows[2].bestTime, "");
    EXPECT_TRUE(rows[8].playable());
    EXPECT_FALSE(rows[9].playable());
    EXPECT_NE(rows[9].brokenReason.find("gone.toml"), std::string::npos);

    // Down from the station's first level passes the Outer Ring's heading to its first level.
    game->player->air = 12.0;
    for (int button : {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_GAMEPAD_BUTTON_A}) {
        sendInput(*game, padButtonEvent(button));
    }
    EXPECT_EQ(game->flow, FlowState::Playing);
    ASSERT_EQ(game->level->levels.size(), 1u);
    EXPECT_EQ(game->level->levels[0].id, "dock");
    EXPECT_EQ(game->player->air, PlayerState{}.air);
    runFrames(2);

    // The station's second level by the keys, from the page reached again.
    press(GLFW_KEY_P);
    for (int key : {GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_ENTER, GLFW_KEY_DOWN, GLFW_KEY_ENTER}) {
        press(key);
    }
    EXPECT_EQ(game->flow, FlowState::Playing);
    ASSERT_EQ(game->level->levels.size(), 1u);
    EXPECT_EQ(game->level->levels[0].id, "level2");
    runFrames(2);
}

}  // namespace
