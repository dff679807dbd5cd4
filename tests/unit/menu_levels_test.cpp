// The pause menu's Levels page and pages longer than their window, without a window: reaching the
// page and leaving it, which rows a key, the pointer or the wheel can focus and activate, what an
// activated level asks for, and the window of rows following the focus, the wheel and the paging
// keys, with the pointer finding only the rows shown.
#include "app/menu/Menu.h"
#include "app/menu/MenuLayout.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t width = 800;
constexpr int32_t height = 600;

LevelsPageRow setRow(const char* name, const char* bestRun, const char* broken = "") {
    return {LevelsRowKind::Set, name, bestRun, broken, 0, 0};
}

LevelsPageRow levelRow(std::string name, std::string best, size_t set, size_t level,
                       const char* broken = "") {
    return {LevelsRowKind::Level, std::move(name), std::move(best), broken, set, level};
}

// Item indices on the page `levelsPage()` gives.
constexpr size_t stationHeading = 0;
constexpr size_t dock = 1;
constexpr size_t brokenLevel = 2;
constexpr size_t brokenSet = 3;
constexpr size_t outerHeading = 4;
constexpr size_t firstOuterLevel = 5;
constexpr size_t outerLevels = 30;

// Two sets that read, one with a level file that does not, and one set that does not read at all:
// far more rows than a window at 800 x 600 shows.
std::vector<LevelsPageRow> levelsPage() {
    std::vector<LevelsPageRow> rows = {
        setRow("Station", "4:12.00"),
        levelRow("Dock", "1:23.41", 0, 0),
        levelRow("fanworks.toml", "", 0, 1, "line 3: a door without a key"),
        setRow("mine", "", "set.toml: no levels listed"),
        setRow("Outer Ring", ""),
    };
    for (size_t level = 0; level < outerLevels; ++level) {
        rows.push_back(levelRow("Outer " + std::to_string(level), level % 2 == 0 ? "0:40.00" : "", 2, level));
    }
    return rows;
}

constexpr size_t backItem = firstOuterLevel + outerLevels;

class LevelsPageTest : public ::testing::Test {
protected:
    LevelsPageTest() : menu(values) {
        menu.setLevelRows(levelsPage());
        menu.open();
    }

    MenuLayout layout() const { return layoutMenu(menu, width, height, 1.0f); }
    MenuOutcome press(int key) { return menu.pressKey(layout(), key, false); }
    float rowCentreY(size_t item) const {
        const PixelRect row = layout().place(item).row;
        return row.y + row.height * 0.5f;
    }
    float listX() const { return layout().panel.x + layout().panel.width * 0.5f; }
    MenuOutcome click(size_t item) {
        const MenuOutcome outcome = menu.pressPointer(layout(), listX(), rowCentreY(item));
        menu.releasePointer();
        return outcome;
    }
    void openLevels() {
        press(GLFW_KEY_UP);  // Quit, just below Levels
        press(GLFW_KEY_UP);
        press(GLFW_KEY_ENTER);
        ASSERT_EQ(menu.page(), MenuPage::Levels);
    }

    Settings values;
    Menu menu;
};

TEST_F(LevelsPageTest, ThePausePageOpensItOnItsFirstLevelAndBackReturnsToItsButton) {
    const size_t levelsButton = 4;
    ASSERT_STREQ(menu.items()[levelsButton].label, "Levels");
    EXPECT_STREQ(menuPageTitle(MenuPage::Levels), "Levels");
    openLevels();
    EXPECT_EQ(menu.focusedItem(), dock);  // past the set's heading
    EXPECT_EQ(menu.items().size(), backItem + 1);
    press(GLFW_KEY_ESCAPE);
    EXPECT_EQ(menu.page(), MenuPage::Pause);
    EXPECT_EQ(menu.focusedItem(), levelsButton);
    // The mouse, and the last row's Back.
    click(levelsButton);
    ASSERT_EQ(menu.page(), MenuPage::Levels);
    press(GLFW_KEY_END);
    ASSERT_EQ(menu.focusedItem(), backItem);
    EXPECT_EQ(press(GLFW_KEY_ENTER).request, MenuRequest::None);
    EXPECT_EQ(menu.page(), MenuPage::Pause);
    EXPECT_EQ(menu.focusedItem(), levelsButton);
}

TEST_F(LevelsPageTest, ALevelRowAsksForItsLevelAndHeadingsAndGreyedRowsGiveNothing) {
    openLevels();
    const MenuOutcome started = press(GLFW_KEY_ENTER);
    EXPECT_EQ(started.request, MenuRequest::StartLevel);
    EXPECT_EQ(started.setIndex, 0u);
    EXPECT_EQ(started.levelIndex, 0u);
    // Down passes over the greyed level, the greyed set and the next set's heading.
    press(GLFW_KEY_DOWN);
    EXPECT_EQ(menu.focusedItem(), firstOuterLevel);
    press(GLFW_KEY_DOWN);
    const MenuOutcome second = press(GLFW_KEY_SPACE);
    EXPECT_EQ(second.request, MenuRequest::StartLevel);
    EXPECT_EQ(second.setIndex, 2u);
    EXPECT_EQ(second.levelIndex, 1u);
    press(GLFW_KEY_HOME);
    ASSERT_EQ(menu.focusedItem(), dock);
    // The pointer neither focuses nor activates a row that cannot be played.
    for (const size_t notPlayable : {stationHeading, brokenLevel, brokenSet, outerHeading}) {
        menu.movePointer(layout(), listX(), rowCentreY(notPlayable));
        EXPECT_EQ(menu.focusedItem(), dock) << notPlayable;
        EXPECT_EQ(click(notPlayable).request, MenuRequest::None) << notPlayable;
        EXPECT_EQ(menu.focusedItem(), dock) << notPlayable;
    }
    const MenuOutcome clicked = click(firstOuterLevel);
    EXPECT_EQ(clicked.request, MenuRequest::StartLevel);
    EXPECT_EQ(clicked.setIndex, 2u);
    EXPECT_EQ(clicked.levelIndex, 0u);
}

TEST_F(LevelsPageTest, EachRowShowsItsTimeOrWhyItCannotBePlayed) {
    openLevels();
    const std::pair<size_t, const char*> cases[] = {
        {stationHeading, "best run 4:12.00"},
        {dock, "1:23.41"},
        {brokenLevel, "line 3: a door without a key"},
        {brokenSet, "set.toml: no levels listed"},
        {outerHeading, "no best yet"},
        {firstOuterLevel + 1, "no best yet"},
        {backItem, ""},
    };
    char value[96];
    for (const auto& [item, shown] : cases) {
        menu.formatValue(item, value, sizeof value);
        EXPECT_STREQ(value, shown) << item;
    }
}

TEST_F(LevelsPageTest, NewRowsKeepTheFocusOnItsRowWhileItCanStillBePlayed) {
    openLevels();
    press(GLFW_KEY_DOWN);
    ASSERT_EQ(menu.focusedItem(), firstOuterLevel);
    menu.setLevelRows(levelsPage());
    EXPECT_EQ(menu.focusedItem(), firstOuterLevel);
    // The level's file broke: onto the next that plays.
    std::vector<LevelsPageRow> rows = levelsPage();
    rows[firstOuterLevel].brokenReason = "cannot be read";
    menu.setLevelRows(rows);
    EXPECT_EQ(menu.focusedItem(), firstOuterLevel + 1);
    // Fewer rows than the focus was down: onto the last one.
    rows.resize(2);
    menu.setLevelRows(rows);
    EXPECT_EQ(menu.focusedItem(), 2u);  // Back, below the one level
    EXPECT_EQ(menu.items()[menu.focusedItem()].command, MenuCommand::Back);
}

TEST_F(LevelsPageTest, KeysMoveTheFocusAndTheRowsShownFollowItARowAtATime) {
    openLevels();
    const size_t window = layout().rowsShown();
    ASSERT_LT(window, menu.items().size());
    EXPECT_TRUE(layout().moreBelow());
    EXPECT_FALSE(layout().moreAbove());
    size_t previousFirst = layout().firstShownItem;
    // Down through the whole page: the focused row always shows, the rows move by one at most.
    while (menu.focusedItem() != backItem) {
        press(GLFW_KEY_DOWN);
        const MenuLayout shown = layout();
        EXPECT_TRUE(shown.shows(menu.focusedItem())) << menu.focusedItem();
        EXPECT_LE(shown.firstShownItem - previousFirst, 1u) << menu.focusedItem();
        previousFirst = shown.firstShownItem;
    }
    EXPECT_FALSE(layout().moreBelow());
    EXPECT_TRUE(layout().moreAbove());
    // Up a row from the bottom keeps the window where it is.
    press(GLFW_KEY_UP);
    EXPECT_EQ(layout().firstShownItem, previousFirst);
    // Down from Back wraps to the first level, its heading shown above it.
    press(GLFW_KEY_DOWN);
    press(GLFW_KEY_DOWN);
    EXPECT_EQ(menu.focusedItem(), dock);
    EXPECT_EQ(layout().firstShownItem, 0u);
}

TEST_F(LevelsPageTest, PageKeysMoveAWindowfulAndHomeAndEndToTheEnds) {
    openLevels();
    const size_t window = layout().rowsShown();
    press(GLFW_KEY_DOWN);
    ASSERT_EQ(menu.focusedItem(), firstOuterLevel);
    press(GLFW_KEY_PAGE_DOWN);
    EXPECT_EQ(menu.focusedItem(), firstOuterLevel + window);
    EXPECT_TRUE(layout().shows(menu.focusedItem()));
    press(GLFW_KEY_PAGE_UP);
    EXPECT_EQ(menu.focusedItem(), firstOuterLevel);
    EXPECT_TRUE(layout().shows(menu.focusedItem()));
    press(GLFW_KEY_END);
    EXPECT_EQ(menu.focusedItem(), backItem);
    EXPECT_EQ(layout().endShownItem, menu.items().size());
    press(GLFW_KEY_PAGE_DOWN);  // no further down
    EXPECT_EQ(menu.focusedItem(), backItem);
    press(GLFW_KEY_HOME);
    EXPECT_EQ(menu.focusedItem(), dock);
    EXPECT_EQ(layout().firstShownItem, 0u);
    // Up from the first level lands, past the headings, nowhere further than the top.
    press(GLFW_KEY_PAGE_UP);
    EXPECT_EQ(menu.focusedItem(), dock);
}

TEST_F(LevelsPageTest, TheWheelScrollsTheRowsAndTheFocusStaysAmongThem) {
    openLevels();
    const size_t window = layout().rowsShown();
    const float y = rowCentreY(dock);
    struct Step {
        double notches;
        size_t firstShown;
    };
    // Down is negative; a part of a notch waits for the rest.
    const Step steps[] = {{-1.0, 1}, {-3.0, 4}, {-0.5, 4}, {-0.5, 5}, {2.0, 3}, {10.0, 0}, {1.0, 0}};
    for (const Step& step : steps) {
        EXPECT_EQ(menu.scrollWheel(layout(), listX(), y, step.notches).request, MenuRequest::None);
        EXPECT_EQ(layout().firstShownItem, step.firstShown) << step.notches;
        EXPECT_TRUE(layout().shows(menu.focusedItem())) << step.notches;
    }
    // Down to the end and no further.
    menu.scrollWheel(layout(), listX(), y, -100.0);
    EXPECT_EQ(layout().endShownItem, menu.items().size());
    EXPECT_EQ(layout().firstShownItem, menu.items().size() - window);
    EXPECT_TRUE(layout().shows(menu.focusedItem()));
    // Outside the panel it does nothing.
    menu.scrollWheel(layout(), 2.0f, 2.0f, 3.0);
    EXPECT_EQ(layout().firstShownItem, menu.items().size() - window);
}

TEST_F(LevelsPageTest, ThePointerFindsOnlyTheRowsShown) {
    openLevels();
    menu.scrollWheel(layout(), listX(), rowCentreY(dock), -7.0);
    const MenuLayout shown = layout();
    ASSERT_EQ(shown.firstShownItem, 7u);
    for (size_t item = 0; item < shown.itemCount; ++item) {
        const MenuItemPlace& place = shown.place(item);
        if (shown.shows(item)) {
            EXPECT_EQ(menuItemAt(shown, listX(), place.row.y + place.row.height * 0.5f),
                      static_cast<int>(item));
        } else {
            EXPECT_EQ(place.row.height, 0.0f) << item;
        }
    }
    // Down the panel, every point finds a shown row or none.
    for (float y = shown.panel.y; y < shown.panel.y + shown.panel.height; y += 1.0f) {
        const int found = menuItemAt(shown, listX(), y);
        EXPECT_TRUE(found == -1 || shown.shows(static_cast<size_t>(found))) << y << " " << found;
    }
}

TEST(LongSettingsPage, TheWheelOverASliderStepsItAndElsewhereScrolls) {
    // Twice the text at 640 x 480: the Settings page shows part of its rows.
    Settings values;
    values.textScale = 2.0f;
    Menu menu(values);
    menu.open();
    menu.pressKey(layoutMenu(menu, 640, 480, 1.0f), GLFW_KEY_DOWN, false);
    menu.pressKey(layoutMenu(menu, 640, 480, 1.0f), GLFW_KEY_ENTER, false);
    ASSERT_EQ(menu.page(), MenuPage::Settings);
    const MenuLayout first = layoutMenu(menu, 640, 480, 1.0f);
    ASSERT_TRUE(first.moreBelow());
    const PixelRect& masterVolume = first.place(0).row;
    const float x = masterVolume.x + masterVolume.width * 0.5f;
    const MenuOutcome stepped = menu.scrollWheel(first, x, masterVolume.y + masterVolume.height * 0.5f, -2.0);
    EXPECT_EQ(stepped.changedKeys, std::vector<SettingId>{SettingId::MasterVolume});
    EXPECT_EQ(values.masterVolume, 90);
    EXPECT_EQ(layoutMenu(menu, 640, 480, 1.0f).firstShownItem, 0u);
    // Held where it stands, then over the Invert mouse toggle the wheel scrolls instead and changes
    // nothing; the slider scrolled away lets go, so the pointer moving on leaves it.
    const PixelRect& track = first.place(0).sliderTrack;
    menu.pressPointer(first, track.x + track.width * 0.9f, track.y);
    ASSERT_EQ(values.masterVolume, 90);
    const PixelRect& invertMouse = first.place(4).row;
    ASSERT_GT(invertMouse.height, 0.0f);
    const MenuOutcome scrolled = menu.scrollWheel(first, x, invertMouse.y + invertMouse.height * 0.5f, -2.0);
    EXPECT_TRUE(scrolled.changedKeys.empty());
    const MenuLayout after = layoutMenu(menu, 640, 480, 1.0f);
    EXPECT_EQ(after.firstShownItem, 2u);
    EXPECT_TRUE(after.shows(menu.focusedItem()));
    EXPECT_TRUE(menu.movePointer(after, track.x, invertMouse.y).changedKeys.empty());
    EXPECT_EQ(values.masterVolume, 90);
}

}  // namespace
