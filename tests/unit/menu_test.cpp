// The pause menu without a window: its sliders' steps, the values it shows, and every way through
// it by keyboard and mouse, each case a list of inputs from a freshly opened menu over the default
// settings and the state they leave: page, focus, request, settings, changed keys, a waiting row.
#include "app/menu/Menu.h"
#include "app/menu/MenuItems.h"
#include "app/menu/MenuLayout.h"
#include "settings_test_support.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Searches only the Settings page's items, so a slider kept on another page, such as the text size
// on the Accessibility page, makes this throw. The reference returned points into the list
// menuItems gives back, and the test cases below use it straight away.
const MenuSlider& sliderFor(SettingId setting) {
    for (const MenuItem& item : menuItems(MenuPage::Settings)) {
        if (item.kind == MenuItemKind::Slider && item.setting == setting) {
            return item.slider;
        }
    }
    // Fails the test loudly and names the setting's key, so a case asking for a setting with no
    // slider on the Settings page stops here rather than stepping some other item.
    throw std::runtime_error(std::string("no slider for ") + settingsKey(setting).name);
}

// An item changes the value it shows; that change must show in its own key of the settings file
// and in no other.
bool editsTheFieldOfItsKey(const MenuItem& item) {
    // Both copies start from the default settings, so the only difference between them is the one
    // edit the switch below makes to after.
    const Settings before;
    Settings after;
    switch (item.kind) {
        case MenuItemKind::Slider: {
            // To the end of the track further from the default.
            const double fartherEnd =
                sliderFraction(item.slider, sliderValue(item.slider, before)) < 0.5 ? 1.0 : 0.0;
            // Moving to the end of the track further from the default makes the value differ from
            // its default whenever the range is not empty. For example, master volume starts at
            // 100, the top of its track, so its fraction is at least 0.5 and it is set to 0. Mouse
            // sensitivity starts at 1.0 on a 0.1 to 5.0 track, a fraction near 0.18, so it is set
            // to 5.0.
            setSliderValue(item.slider, sliderValueAt(item.slider, fartherEnd), after);
            break;
        }
        case MenuItemKind::Toggle:
            // The toggle is a pointer to a bool member of Settings, so flipping it through after
            // changes exactly the field the item points at.
            after.*item.toggle = !(before.*item.toggle);
            break;
        case MenuItemKind::KeyBinding:
            // Writes F13 into the action's slot. The check below then needs that key's shown value
            // to differ from its default text.
            after.keyBindings[static_cast<size_t>(item.action)] = GLFW_KEY_F13;
            break;
        // These kinds edit no settings field, so they report false. The caller skips buttons
        // before asking.
        case MenuItemKind::Button:
        case MenuItemKind::LevelsRow:
            return false;
    }
    // Across every key of the settings file, a key's value text must change exactly when that key
    // is the item's own setting. An item with no setting compares unequal to every key id, so any
    // change it makes fails the check.
    for (const SettingsKey& key : settingsKeys()) {
        const bool changed = settingValueText(key, after) != settingValueText(key, before);
        if (changed != (key.id == item.setting)) {
            return false;
        }
    }
    return true;
}

// The exact label lists pin each page's order, and that order is what the item index constants
// further down rely on. For example, Back is item 13 on the Settings page.
TEST(MenuItems, EachPageListsItsItemsInOrder) {
    const auto labels = [](MenuPage page) {
        std::vector<std::string> found;
        for (const MenuItem& item : menuItems(page)) {
            found.emplace_back(item.label);
        }
        return found;
    };
    EXPECT_EQ(labels(MenuPage::Pause), (std::vector<std::string>{"Resume", "Settings", "Controls",
                                                                 "Accessibility", "Levels", "Quit"}));
    EXPECT_EQ(labels(MenuPage::Settings),
              (std::vector<std::string>{"Master volume", "Music volume", "Effects volume",
                                        "Mouse sensitivity", "Invert mouse", "Field of view", "Full screen",
                                        "Vsync", "Pause on focus loss", "Show timer", "Pad look speed",
                                        "Invert pad look", "Ghost", "Back"}));
    EXPECT_EQ(
        labels(MenuPage::Controls),
        (std::vector<std::string>{"Walk forward", "Walk back", "Walk left", "Walk right", "Roll turn", "Use",
                                  "Flashlight", "Run", "Next level", "Pause", "Restore defaults", "Back"}));
    EXPECT_EQ(labels(MenuPage::Accessibility),
              (std::vector<std::string>{"Text size", "Hold to run", "Captions", "Back"}));
    // ASSERT_TRUE stops the test before the dereference of item.setting, which would be invalid if
    // the item named no setting.
    for (MenuPage page : {MenuPage::Pause, MenuPage::Settings, MenuPage::Controls, MenuPage::Accessibility}) {
        // Every slider, toggle and key binding edits the very field its key in the settings file sets.
        for (const MenuItem& item : menuItems(page)) {
            if (item.kind != MenuItemKind::Button) {
                ASSERT_TRUE(item.setting.has_value()) << item.label;
                EXPECT_TRUE(editsTheFieldOfItsKey(item))
                    << item.label << " and " << settingsKey(*item.setting).name;
            }
        }
    }
}

// Each case steps a slider from a value by a number of grid steps. A value off the grid moves to
// the next grid point in that direction, not by a whole step: 33 steps up to 35 rather than 38,
// and down to 30. A value outside the range only moves back into it: field of view 150 steps down
// to 120, but up it stays at 150.
TEST(MenuItems, SlidersStepOnTheirGridWithinTheirRange) {
    struct Case {
        SettingId setting;
        double value;
        int steps;
        double expected;
    };
    const Case cases[] = {
        {SettingId::MasterVolume, 50, 1, 55},
        {SettingId::MasterVolume, 100, 1, 100},
        {SettingId::MasterVolume, 0, -1, 0},
        {SettingId::MasterVolume, 33, 1, 35},
        {SettingId::MasterVolume, 33, -1, 30},
        {SettingId::MasterVolume, 50, -3, 35},
        {SettingId::MusicVolume, 95, 4, 100},
        {SettingId::MouseSensitivity, 1.0, 1, 1.1},
        {SettingId::MouseSensitivity, 1.1, -1, 1.0},
        {SettingId::MouseSensitivity, 0.05, 1, 0.1},    // off the grid below the range: up to its first value
        {SettingId::MouseSensitivity, 0.05, -1, 0.05},  // and never further from it by stepping down
        {SettingId::MouseSensitivity, 5.0, 1, 5.0},
        {SettingId::FieldOfView, 50, 2, 60},
        {SettingId::FieldOfView, 150, -1, 120},
        {SettingId::FieldOfView, 150, 1, 150},
        {SettingId::FieldOfView, 32, -1, 30},
        {SettingId::FieldOfView, 32, 1, 35},
    };
    for (const Case& c : cases) {
        // As a float field holds it, so rounding on the way in does not count as off the grid.
        const double held = static_cast<float>(c.value);
        // The 1e-6 tolerance allows for grid values such as 1.1 that neither a double nor a float
        // holds exactly. As a float, 1.1 sits slightly above 1.1.
        EXPECT_NEAR(steppedSliderValue(sliderFor(c.setting), held, c.steps), c.expected, 1e-6)
            << settingsKey(c.setting).name << " " << c.value << " " << c.steps;
    }
}

// sliderValueAt turns a fraction of the track into the nearest grid value and clamps it to the
// range. For example, master volume at 0.52 gives 52, which is nearer 50 than 55. At 0.53 it gives
// 53, which rounds to 55. Mouse sensitivity at 0.2 gives 0.1 + 0.2 × 4.9 = 1.08, which rounds to
// 1.1. Fractions of -0.5 and 1.5 clamp to the track's ends.
TEST(MenuItems, APointAlongASliderTakesTheNearestGridValue) {
    struct Case {
        SettingId setting;
        double fraction;
        double expected;
    };
    const Case cases[] = {
        {SettingId::MasterVolume, 0.0, 0},       {SettingId::MasterVolume, 1.0, 100},
        {SettingId::MasterVolume, 0.52, 50},     {SettingId::MasterVolume, 0.53, 55},
        {SettingId::MasterVolume, -0.5, 0},      {SettingId::MasterVolume, 1.5, 100},
        {SettingId::FieldOfView, 0.0, 30},       {SettingId::FieldOfView, 1.0, 120},
        {SettingId::FieldOfView, 0.5, 75},       {SettingId::MouseSensitivity, 0.0, 0.1},
        {SettingId::MouseSensitivity, 1.0, 5.0}, {SettingId::MouseSensitivity, 0.2, 1.1},
    };
    for (const Case& c : cases) {
        const MenuSlider& slider = sliderFor(c.setting);
        const double value = sliderValueAt(slider, c.fraction);
        EXPECT_NEAR(value, c.expected, 1e-9) << settingsKey(c.setting).name << " " << c.fraction;
        // Drawn back at its own place, within half a step of the point.
        EXPECT_NEAR(sliderFraction(slider, value), std::clamp(c.fraction, 0.0, 1.0),
                    0.5 * slider.step / (slider.maximum - slider.minimum) + 1e-9)
            << settingsKey(c.setting).name << " " << c.fraction;
    }
}

// Only the fields set here differ from the defaults. Every other case shows a default value:
// master volume 100, Invert mouse Off, Walk forward W, and Ghost On. Use is bound to
// GLFW_KEY_UNKNOWN so that its row shows the placeholder for a key with no name.
TEST(MenuItems, ShowsEachValueAsAPlayerReadsIt) {
    Settings values;
    values.musicVolume = 35;
    values.mouseSensitivity = 1.5f;
    values.fieldOfViewDegrees = 75.0f;
    values.vsync = true;
    values.textScale = 1.25f;
    values.holdToRun = true;
    values.padLookSpeedDegrees = 150.0f;
    values.keyBindings[static_cast<size_t>(PlayerAction::Run)] = GLFW_KEY_LEFT_SHIFT;
    values.keyBindings[static_cast<size_t>(PlayerAction::Use)] = GLFW_KEY_UNKNOWN;
    struct Case {
        MenuPage page;
        size_t item;
        const char* shown;
    };
    // Items are given by index into their page's list. Settings item 13 is Back, a button that
    // shows an empty string.
    const Case cases[] = {
        {MenuPage::Settings, 0, "100"},
        {MenuPage::Settings, 1, "35"},
        {MenuPage::Settings, 3, "1.5"},
        {MenuPage::Settings, 4, "Off"},
        {MenuPage::Settings, 5, "75\xC2\xB0"},
        {MenuPage::Settings, 7, "On"},
        {MenuPage::Controls, 0, "W"},
        {MenuPage::Controls, 7, "Left Shift"},
        {MenuPage::Controls, 5, "?"},
        {MenuPage::Settings, 9, "Off"},
        {MenuPage::Settings, 10, "150\xC2\xB0/s"},
        {MenuPage::Settings, 11, "Off"},
        {MenuPage::Settings, 12, "On"},
        {MenuPage::Settings, 13, ""},
        {MenuPage::Accessibility, 0, "1.25\xC3\x97"},
        {MenuPage::Accessibility, 1, "On"},
        {MenuPage::Accessibility, 2, "Off"},
    };
    // The buffer's size goes in with it, so formatMenuValue is told how many bytes it may write.
    // Every expected text here fits in 32 bytes.
    char buffer[32];
    for (const Case& c : cases) {
        // menuItems is called afresh for each case and each message. The item is chosen by its
        // index on the case's page.
        formatMenuValue(menuItems(c.page)[c.item], values, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.shown) << menuItems(c.page)[c.item].label;
    }
}

// One input to the menu. Pointer inputs name an item and go to its row's centre, or to a point
// along its slider's track, in the layout of the page shown at 800 x 600.
struct Input {
    // Key and Repeat are keyboard presses. Repeat stands for an auto-repeat while a key is held.
    // The other kinds act through the pointer at a place worked out from the current layout.
    enum class Kind { Key, Repeat, Hover, Click, ClickTrack, DragTo, Release, Wheel, ClickNowhere };
    Kind kind;
    // Holds a GLFW key code for Key and Repeat, and an item index on the shown page for the
    // pointer kinds. Release and ClickNowhere leave it at 0.
    int keyOrItem = 0;
    double amount = 0.0;  // a fraction along the track, or wheel notches
};

// These helpers build inputs by aggregate initialisation. Any field left out keeps its default, so
// keys and plain clicks carry an amount of 0.
Input key(int glfwKey) { return {Input::Kind::Key, glfwKey}; }
Input repeat(int glfwKey) { return {Input::Kind::Repeat, glfwKey}; }
Input hover(int item) { return {Input::Kind::Hover, item}; }
Input click(int item) { return {Input::Kind::Click, item}; }
Input clickTrack(int item, double fraction) { return {Input::Kind::ClickTrack, item, fraction}; }
Input dragTo(int item, double fraction) { return {Input::Kind::DragTo, item, fraction}; }
Input release() { return {Input::Kind::Release}; }
Input wheel(int item, double notches) { return {Input::Kind::Wheel, item, notches}; }
Input clickNowhere() { return {Input::Kind::ClickNowhere}; }

// Menu inputs in sequence: what the last one asked for, and every key any of them reported, each once.
struct Replay {
    // Overwritten by every input, so it holds only the final input's request. For example, the
    // first of two Escapes from Settings returns to the Pause page, and the second one's Resume is
    // what is kept.
    MenuRequest lastRequest = MenuRequest::None;
    // The keys are kept in the order first reported, with repeats dropped. runCases compares this
    // list with the menu's own changedKeys list.
    std::vector<SettingId> reportedKeys;
};

Replay runInputs(Menu& menu, const std::vector<Input>& inputs) {
    Replay run;
    for (const Input& input : inputs) {
        // The layout is rebuilt before each input because an earlier input may have changed the
        // page or the text size. The menu is given the layout of what it currently shows.
        const MenuLayout layout = layoutMenu(menu, 800, 600, 1.0f);
        const bool pointsAtItem = input.kind != Input::Kind::Key && input.kind != Input::Kind::Repeat;
        // Keyboard inputs look up item 0 only so that the coordinates below can be computed. Their
        // branches never use those coordinates.
        const MenuItemPlace& place = layout.place(pointsAtItem ? static_cast<size_t>(input.keyOrItem) : 0);
        const float rowX = place.row.x + place.row.width * 0.5f;
        const float rowY = place.row.y + place.row.height * 0.5f;
        // The amount is a fraction of the track's width measured from its left edge, so 0.0 is the
        // low end and 1.0 the high end.
        const float trackX = place.sliderTrack.x + static_cast<float>(input.amount) * place.sliderTrack.width;
        MenuOutcome outcome;
        switch (input.kind) {
            case Input::Kind::Key:
            case Input::Kind::Repeat:
                // The last argument marks an auto-repeat. The cases expect repeats to step sliders
                // but not to activate items or flip toggles.
                outcome = menu.pressKey(layout, input.keyOrItem, input.kind == Input::Kind::Repeat);
                break;
            case Input::Kind::Hover:
                outcome = menu.movePointer(layout, rowX, rowY);
                break;
            case Input::Kind::Click:
                outcome = menu.pressPointer(layout, rowX, rowY);
                // Clicking releases at once, so no slider is left held. ClickTrack below does not
                // release, which leaves its slider following later DragTo inputs until a Release.
                menu.releasePointer();
                break;
            case Input::Kind::ClickTrack:
                outcome = menu.pressPointer(layout, trackX, rowY);
                break;
            case Input::Kind::DragTo:
                // Below every item: a held slider follows the pointer's x wherever it goes.
                outcome =
                    menu.movePointer(layout, trackX, static_cast<float>(layout.framebufferHeight) - 2.0f);
                break;
            case Input::Kind::Release:
                menu.releasePointer();
                break;
            case Input::Kind::Wheel:
                outcome = menu.scrollWheel(layout, rowX, rowY, input.amount);
                break;
            case Input::Kind::ClickNowhere:
                // The point (2, 2) is near the top-left corner. The case about a click beside
                // every item relies on it lying outside every row at 800 × 600.
                outcome = menu.pressPointer(layout, 2.0f, 2.0f);
                menu.releasePointer();
                break;
        }
        run.lastRequest = outcome.request;
        // A key reported by several inputs is added only the first time. This matches the menu
        // naming each key once however often it changes.
        for (const SettingId reported : outcome.changedKeys) {
            if (std::find(run.reportedKeys.begin(), run.reportedKeys.end(), reported) ==
                run.reportedKeys.end()) {
                run.reportedKeys.push_back(reported);
            }
        }
    }
    return run;
}

// Integer and bool fields are compared exactly. Float fields use EXPECT_FLOAT_EQ, which accepts a
// difference of a few units in the last place, so a value reached by steps still matches a literal
// such as 1.1f.
void expectSameMenuSettings(const Settings& actual, const Settings& expected, const std::string& context) {
    EXPECT_EQ(actual.masterVolume, expected.masterVolume) << context;
    EXPECT_EQ(actual.musicVolume, expected.musicVolume) << context;
    EXPECT_EQ(actual.effectsVolume, expected.effectsVolume) << context;
    EXPECT_FLOAT_EQ(actual.mouseSensitivity, expected.mouseSensitivity) << context;
    EXPECT_EQ(actual.invertMouse, expected.invertMouse) << context;
    EXPECT_FLOAT_EQ(actual.fieldOfViewDegrees, expected.fieldOfViewDegrees) << context;
    EXPECT_EQ(actual.fullscreen, expected.fullscreen) << context;
    EXPECT_EQ(actual.vsync, expected.vsync) << context;
    EXPECT_EQ(actual.pauseOnFocusLoss, expected.pauseOnFocusLoss) << context;
    EXPECT_EQ(actual.keyBindings, expected.keyBindings) << context;
    EXPECT_FLOAT_EQ(actual.textScale, expected.textScale) << context;
    EXPECT_EQ(actual.holdToRun, expected.holdToRun) << context;
}

// The defaults let a case give only a name, its inputs, a page and a focus. It then expects no
// request, the default settings, no changed keys, no row waiting for a key, and no refusal text.
struct Case {
    const char* name;
    std::vector<Input> inputs;
    MenuPage page;
    size_t focus;
    MenuRequest lastRequest = MenuRequest::None;
    // A function that applies the case's expected edits to a default Settings. It does nothing
    // unless the case changes something.
    std::function<void(Settings&)> change = [](Settings&) {};
    std::vector<SettingId> changedKeys = {};
    std::optional<PlayerAction> waiting = std::nullopt;
    std::string refusal = "";
};

// Each case builds a new Settings and a new menu over it and opens the menu, so no state carries
// over from one case to the next. The menu's edits land in values, which is then compared with
// defaults plus the case's change.
void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Settings values;
        Menu menu(values);
        menu.open();
        const Replay run = runInputs(menu, c.inputs);
        Settings expected;
        c.change(expected);
        EXPECT_EQ(menu.page(), c.page) << c.name;
        EXPECT_EQ(menu.focusedItem(), c.focus) << c.name;
        EXPECT_EQ(run.lastRequest, c.lastRequest) << c.name;
        expectSameMenuSettings(values, expected, c.name);
        // The menu's own changedKeys list and the keys the outcomes reported must both equal the
        // case's list, in the same order.
        EXPECT_EQ(menu.changedKeys(), c.changedKeys) << c.name;
        EXPECT_EQ(run.reportedKeys, c.changedKeys) << c.name;  // reported as they were made
        EXPECT_EQ(menu.waitingForKey(), c.waiting) << c.name;
        EXPECT_EQ(menu.refusal(), c.refusal) << c.name;
    }
}

// Short names for the GLFW keys the menu navigates with, used in the case lists below.
constexpr int up = GLFW_KEY_UP;
constexpr int down = GLFW_KEY_DOWN;
constexpr int left = GLFW_KEY_LEFT;
constexpr int right = GLFW_KEY_RIGHT;
constexpr int enter = GLFW_KEY_ENTER;
constexpr int escape = GLFW_KEY_ESCAPE;

// Settings page items.
constexpr int masterVolume = 0;
// These indices follow the Settings page's label order checked in the first test.
constexpr int musicVolume = 1;
constexpr int effectsVolume = 2;
constexpr int mouseSensitivity = 3;
constexpr int invertMouse = 4;
constexpr int fieldOfView = 5;
constexpr int fullScreen = 6;
constexpr int vsync = 7;
constexpr int pauseOnFocusLoss = 8;
constexpr int settingsBack = 13;
// Controls page items past the actions.
constexpr int restoreDefaults = 10;
// The Controls page lists its 10 actions as items 0 to 9, then Restore defaults and Back.
constexpr int controlsBack = 11;
// Accessibility page items, and the Pause page's item that opens it.
constexpr int textSize = 0;
constexpr int holdToRun = 1;
constexpr int accessibilityBack = 3;
// This is an index on the Pause page, not the Accessibility page: Resume 0, Settings 1, Controls
// 2, Accessibility 3.
constexpr int accessibility = 3;

// From Resume, Down moves to Settings and Enter opens it.
const std::vector<Input> toSettings = {key(down), key(enter)};
const std::vector<Input> toControls = {key(down), key(down), key(enter)};
// Up from Resume wraps to Quit at item 5, then moves to Levels at 4 and Accessibility at 3 before
// Enter opens it.
const std::vector<Input> toAccessibility = {key(up), key(up), key(up), key(enter)};

// Takes the first list by value and appends to that copy, so shared prefixes such as toSettings
// are left unchanged.
std::vector<Input> operator+(std::vector<Input> first, const std::vector<Input>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(Menu, KeyboardMovesBetweenItemsAndPages) {
    // On the Pause page, Up from item 0 wraps to item 5, the last of its 6 items. For example,
    // "Back on Settings" opens Settings on item 0, wraps Up to Back at item 13, and Enter returns
    // to the Pause page with the focus on Settings at item 1.
    runCases({
        {"opens on Resume", {}, MenuPage::Pause, 0},
        {"Down moves the focus", {key(down)}, MenuPage::Pause, 1},
        {"a held key repeats", {key(down), repeat(down)}, MenuPage::Pause, 2},
        {"Up from the top wraps to the bottom", {key(up)}, MenuPage::Pause, 5},
        {"Down from the bottom wraps to the top", {key(up), key(down)}, MenuPage::Pause, 0},
        {"Enter opens Settings on its first item", {key(down), key(enter)}, MenuPage::Settings, 0},
        {"Space activates too", {key(down), key(GLFW_KEY_SPACE)}, MenuPage::Settings, 0},
        {"so does the keypad's Enter", {key(down), key(down), key(GLFW_KEY_KP_ENTER)}, MenuPage::Controls, 0},
        {"a repeated Enter activates nothing", {key(down), repeat(enter)}, MenuPage::Pause, 1},
        {"Enter on Resume resumes", {key(enter)}, MenuPage::Pause, 0, MenuRequest::Resume},
        {"Enter on Quit quits", {key(up), key(enter)}, MenuPage::Pause, 5, MenuRequest::Quit},
        {"Enter on Accessibility opens it", toAccessibility, MenuPage::Accessibility, 0},
        {"Escape on the Pause page resumes", {key(escape)}, MenuPage::Pause, 0, MenuRequest::Resume},
        {"a repeated Escape does nothing", {repeat(escape)}, MenuPage::Pause, 0},
        {"Escape from Settings goes back onto Settings",
         {key(down), key(enter), key(down), key(escape)},
         MenuPage::Pause,
         1},
        {"Escape from Controls goes back onto Controls",
         {key(down), key(down), key(enter), key(escape)},
         MenuPage::Pause,
         2},
        {"Back on Settings", {key(down), key(enter), key(up), key(enter)}, MenuPage::Pause, 1},
        {"Back on Controls", {key(down), key(down), key(enter), key(up), key(enter)}, MenuPage::Pause, 2},
        {"Back on Accessibility", toAccessibility + std::vector<Input>{key(up), key(enter)}, MenuPage::Pause,
         accessibility},
        {"Escape from Accessibility goes back onto Accessibility",
         toAccessibility + std::vector<Input>{key(escape)}, MenuPage::Pause, accessibility},
        {"Escape twice from Settings resumes",
         {key(down), key(enter), key(escape), key(escape)},
         MenuPage::Pause,
         1,
         MenuRequest::Resume},
        {"other keys do nothing", {key(GLFW_KEY_W), key(GLFW_KEY_TAB)}, MenuPage::Pause, 0},
    });
}

TEST(Menu, TheMouseFocusesAndActivatesWhatItPoints) {
    // A click focuses its item as well as activating it. The focus values expected below show that
    // leaving a page puts the focus on the Pause item that opened it.
    runCases({
        {"hover focuses", {hover(2)}, MenuPage::Pause, 2},
        {"a click on Resume resumes", {click(0)}, MenuPage::Pause, 0, MenuRequest::Resume},
        {"a click on Quit quits", {click(5)}, MenuPage::Pause, 5, MenuRequest::Quit},
        {"a click on Accessibility opens it", {click(accessibility)}, MenuPage::Accessibility, 0},
        {"Back clicked on Accessibility",
         {click(accessibility), click(accessibilityBack)},
         MenuPage::Pause,
         accessibility},
        {"a click on Settings opens it", {click(1)}, MenuPage::Settings, 0},
        {"Back clicked on Settings", {click(1), click(settingsBack)}, MenuPage::Pause, 1},
        {"Back clicked on Controls", {click(2), click(controlsBack)}, MenuPage::Pause, 2},
        {"a click beside every item does nothing", {hover(1), clickNowhere()}, MenuPage::Pause, 1},
        {"a click on a slider's label only focuses it",
         {click(1), click(musicVolume)},
         MenuPage::Settings,
         musicVolume},
    });
}

TEST(Menu, EditsSettingsAtOnceAndNamesTheKeysChanged) {
    // Volumes move in steps of 5 from a default of 100. Three Lefts on music volume, one pressed
    // and two repeated, give 85. Left, Left, Right on master volume gives 95, 90 and then 95
    // again.
    runCases({
        {"Left lowers a volume by a step",
         toSettings + std::vector<Input>{key(left)},
         MenuPage::Settings,
         masterVolume,
         MenuRequest::None,
         [](Settings& s) { s.masterVolume = 95; },
         {SettingId::MasterVolume}},
        {"a held Left keeps stepping",
         toSettings + std::vector<Input>{key(down), key(left), repeat(left), repeat(left)},
         MenuPage::Settings,
         musicVolume,
         MenuRequest::None,
         [](Settings& s) { s.musicVolume = 85; },
         {SettingId::MusicVolume}},
        {"Right at the top changes nothing and names nothing", toSettings + std::vector<Input>{key(right)},
         MenuPage::Settings, masterVolume},
        {"each key is named once however often it changes",
         toSettings + std::vector<Input>{key(left), key(left), key(right)},
         MenuPage::Settings,
         masterVolume,
         MenuRequest::None,
         [](Settings& s) { s.masterVolume = 95; },
         {SettingId::MasterVolume}},
        {"mouse sensitivity steps by a tenth",
         toSettings + std::vector<Input>{hover(mouseSensitivity), key(right)},
         MenuPage::Settings,
         mouseSensitivity,
         MenuRequest::None,
         [](Settings& s) { s.mouseSensitivity = 1.1f; },
         {SettingId::MouseSensitivity}},
        {"field of view steps by five degrees",
         toSettings + std::vector<Input>{hover(fieldOfView), key(left)},
         MenuPage::Settings,
         fieldOfView,
         MenuRequest::None,
         [](Settings& s) { s.fieldOfViewDegrees = 45.0f; },
         {SettingId::FieldOfView}},
        {"Enter flips a toggle",
         toSettings + std::vector<Input>{hover(invertMouse), key(enter)},
         MenuPage::Settings,
         invertMouse,
         MenuRequest::None,
         [](Settings& s) { s.invertMouse = true; },
         {SettingId::InvertMouse}},
        {"Left and Right flip it too, not while held",
         toSettings + std::vector<Input>{hover(vsync), key(right), repeat(right), key(left), key(left)},
         MenuPage::Settings,
         vsync,
         MenuRequest::None,
         [](Settings& s) { s.vsync = true; },
         {SettingId::Vsync}},
        {"a click flips a toggle",
         toSettings + std::vector<Input>{click(fullScreen), click(pauseOnFocusLoss)},
         MenuPage::Settings,
         pauseOnFocusLoss,
         MenuRequest::None,
         [](Settings& s) {
             // Full screen starts off and Pause on focus loss starts on, so one click on each
             // flips them to these values. Both keys are listed in the order they were clicked.
             s.fullscreen = true;
             s.pauseOnFocusLoss = false;
         },
         {SettingId::Fullscreen, SettingId::PauseOnFocusLoss}},
        {"a click on a track sets the value there",
         toSettings + std::vector<Input>{clickTrack(effectsVolume, 0.5)},
         MenuPage::Settings,
         effectsVolume,
         MenuRequest::None,
         [](Settings& s) { s.effectsVolume = 50; },
         {SettingId::EffectsVolume}},
        {"the track's ends are its range's",
         toSettings +
             std::vector<Input>{clickTrack(fieldOfView, 1.0), release(), clickTrack(mouseSensitivity, 0.0)},
         MenuPage::Settings,
         mouseSensitivity,
         MenuRequest::None,
         [](Settings& s) {
             // The click at 1.0 on field of view sets the top of its range, 120. After the
             // release, the click at 0.0 on mouse sensitivity sets the bottom of its range, 0.1.
             s.fieldOfViewDegrees = 120.0f;
             s.mouseSensitivity = 0.1f;
         },
         {SettingId::FieldOfView, SettingId::MouseSensitivity}},
        {"a held slider follows the pointer until released",
         toSettings + std::vector<Input>{clickTrack(masterVolume, 0.5), dragTo(masterVolume, 0.2), release(),
                                         dragTo(masterVolume, 0.9)},
         MenuPage::Settings,
         masterVolume,
         MenuRequest::None,
         [](Settings& s) { s.masterVolume = 20; },
         {SettingId::MasterVolume}},
        // Moving the focus lets go of the slider: the pointer's drag writes through no other row.
        {"a held slider lets go when Up moves the focus",
         toSettings + std::vector<Input>{clickTrack(masterVolume, 0.5), key(up), dragTo(masterVolume, 0.2)},
         MenuPage::Settings,
         settingsBack,
         MenuRequest::None,
         [](Settings& s) { s.masterVolume = 50; },
         {SettingId::MasterVolume}},
        {"a held slider lets go when Down moves the focus onto another slider",
         toSettings + std::vector<Input>{clickTrack(masterVolume, 0.5), key(down), dragTo(masterVolume, 0.2)},
         MenuPage::Settings,
         musicVolume,
         MenuRequest::None,
         [](Settings& s) { s.masterVolume = 50; },
         {SettingId::MasterVolume}},
        {"the wheel steps the slider under the pointer",
         toSettings + std::vector<Input>{wheel(musicVolume, -1.0), wheel(musicVolume, -2.0)},
         MenuPage::Settings,
         musicVolume,
         MenuRequest::None,
         [](Settings& s) { s.musicVolume = 85; },
         {SettingId::MusicVolume}},
        {"half notches add up",
         toSettings + std::vector<Input>{wheel(fieldOfView, 0.5), wheel(fieldOfView, 0.5)},
         MenuPage::Settings,
         fieldOfView,
         MenuRequest::None,
         [](Settings& s) { s.fieldOfViewDegrees = 55.0f; },
         {SettingId::FieldOfView}},
        {"the wheel over a toggle changes nothing", toSettings + std::vector<Input>{wheel(vsync, 1.0)},
         MenuPage::Settings, masterVolume},
        {"the wheel over a button changes nothing", {wheel(1, 1.0)}, MenuPage::Pause, 0},
        {"Right grows the text by a quarter",
         toAccessibility + std::vector<Input>{key(right)},
         MenuPage::Accessibility,
         textSize,
         MenuRequest::None,
         [](Settings& s) { s.textScale = 1.25f; },
         {SettingId::TextScale}},
        {"the text size stops at twice and at three quarters",
         toAccessibility + std::vector<Input>{key(right), key(right), key(right), key(right), key(right),
                                              key(left), key(right), key(right)},
         MenuPage::Accessibility,
         textSize,
         MenuRequest::None,
         [](Settings& s) { s.textScale = 2.0f; },
         {SettingId::TextScale}},
        {"the text size's smallest",
         toAccessibility + std::vector<Input>{key(left), key(left)},
         MenuPage::Accessibility,
         textSize,
         MenuRequest::None,
         [](Settings& s) { s.textScale = 0.75f; },
         {SettingId::TextScale}},
        {"a click on the text size's track's end",
         toAccessibility + std::vector<Input>{clickTrack(textSize, 1.0)},
         MenuPage::Accessibility,
         textSize,
         MenuRequest::None,
         [](Settings& s) { s.textScale = 2.0f; },
         {SettingId::TextScale}},
        {"Enter turns hold to run on",
         toAccessibility + std::vector<Input>{key(down), key(enter)},
         MenuPage::Accessibility,
         holdToRun,
         MenuRequest::None,
         [](Settings& s) { s.holdToRun = true; },
         {SettingId::HoldToRun}},
        {"a click turns it on and another off",
         toAccessibility + std::vector<Input>{click(holdToRun), click(holdToRun)},
         MenuPage::Accessibility,
         holdToRun,
         MenuRequest::None,
         [](Settings&) {},
         {SettingId::HoldToRun}},
        {"changes are kept when the page is left",
         toSettings + std::vector<Input>{key(left), key(escape), key(down), key(enter)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         [](Settings& s) { s.masterVolume = 95; },
         {SettingId::MasterVolume}},
    });
}

TEST(Menu, AControlsRowTakesTheNextKeyUnlessItIsFixedOrTaken) {
    const auto bound = [](PlayerAction action, int glfwKey) {
        return [action, glfwKey](Settings& s) { s.keyBindings[static_cast<size_t>(action)] = glfwKey; };
    };
    // Waiting rows show that Enter or a click on an action's row starts a wait for the next key. A
    // refused key leaves the row waiting and sets the refusal text. The defaults bind Walk forward
    // to W and Use to Space. A key that matches the row's current binding ends the wait without
    // listing any change. F1 does not bind, and Escape clears both the wait and its refusal.
    runCases({
        {"activated, a row waits",
         toControls + std::vector<Input>{key(enter)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         [](Settings&) {},
         {},
         PlayerAction::WalkForward},
        {"the next key binds it",
         toControls + std::vector<Input>{key(enter), key(up)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         bound(PlayerAction::WalkForward, GLFW_KEY_UP),
         {SettingId::KeyWalkForward}},
        {"a clicked row waits too",
         toControls + std::vector<Input>{click(5), key(GLFW_KEY_E)},
         MenuPage::Controls,
         5,
         MenuRequest::None,
         bound(PlayerAction::Use, GLFW_KEY_E),
         {SettingId::KeyUse}},
        {"a fixed key is refused and the row waits on",
         toControls + std::vector<Input>{key(enter), key(GLFW_KEY_F5)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         [](Settings&) {},
         {},
         PlayerAction::WalkForward,
         "F5 is fixed"},
        {"a key taken by another action is refused",
         toControls + std::vector<Input>{key(enter), key(GLFW_KEY_SPACE)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         [](Settings&) {},
         {},
         PlayerAction::WalkForward,
         "Space is taken by Use"},
        {"the pause key cannot take a key the menu uses",
         toControls + std::vector<Input>{click(9), key(GLFW_KEY_UP)},
         MenuPage::Controls,
         9,
         MenuRequest::None,
         [](Settings&) {},
         {},
         PlayerAction::Pause,
         "Up is a menu key"},
        {"a key without a name is refused",
         toControls + std::vector<Input>{key(enter), key(GLFW_KEY_UNKNOWN)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         [](Settings&) {},
         {},
         PlayerAction::WalkForward,
         "That key cannot be bound"},
        {"after a refusal another key binds",
         toControls + std::vector<Input>{key(enter), key(GLFW_KEY_1), key(GLFW_KEY_I)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         bound(PlayerAction::WalkForward, GLFW_KEY_I),
         {SettingId::KeyWalkForward}},
        {"Escape cancels the wait and stays on the page",
         toControls + std::vector<Input>{key(enter), key(GLFW_KEY_F1), key(escape)}, MenuPage::Controls, 0},
        {"a held Enter does not bind itself",
         toControls + std::vector<Input>{key(enter), repeat(enter)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         [](Settings&) {},
         {},
         PlayerAction::WalkForward},
        {"the row's own key changes nothing", toControls + std::vector<Input>{key(enter), key(GLFW_KEY_W)},
         MenuPage::Controls, 0},
        {"the pointer does not move a waiting row's focus",
         toControls + std::vector<Input>{key(enter), hover(3)},
         MenuPage::Controls,
         0,
         MenuRequest::None,
         [](Settings&) {},
         {},
         PlayerAction::WalkForward},
        {"a click cancels the wait without activating",
         toControls + std::vector<Input>{key(enter), click(controlsBack)}, MenuPage::Controls, 0},
        {"Restore defaults puts every key back",
         toControls + std::vector<Input>{key(enter), key(GLFW_KEY_UP), key(down), key(enter),
                                         key(GLFW_KEY_DOWN), click(restoreDefaults)},
         MenuPage::Controls,
         restoreDefaults,
         MenuRequest::None,
         [](Settings&) {},
         {SettingId::KeyWalkForward, SettingId::KeyWalkBack}},
        {"Restore defaults with nothing changed names nothing",
         toControls + std::vector<Input>{click(restoreDefaults)}, MenuPage::Controls, restoreDefaults},
        {"a freed key can be taken",
         toControls +
             std::vector<Input>{key(enter), key(GLFW_KEY_UP), key(down), key(enter), key(GLFW_KEY_W)},
         MenuPage::Controls,
         1,
         MenuRequest::None,
         [](Settings& s) {
             // Binding Walk forward to Up frees W, which Walk back then takes without a refusal.
             // Both keys are named in the order they changed.
             s.keyBindings[static_cast<size_t>(PlayerAction::WalkForward)] = GLFW_KEY_UP;
             s.keyBindings[static_cast<size_t>(PlayerAction::WalkBackward)] = GLFW_KEY_W;
         },
         {SettingId::KeyWalkForward, SettingId::KeyWalkBack}},
    });
}

TEST(Menu, RestoringDefaultsReportsOnlyTheKeysItMoves) {
    // Flashlight is rebound before the menu opens. Restore defaults then moves only that key, so
    // only KeyFlashlight is reported, even though every binding is written back.
    Settings values;
    values.keyBindings[static_cast<size_t>(PlayerAction::Flashlight)] = GLFW_KEY_L;
    Menu menu(values);
    menu.open();
    const Replay run = runInputs(menu, toControls + std::vector<Input>{click(restoreDefaults)});
    EXPECT_EQ(run.reportedKeys, std::vector<SettingId>{SettingId::KeyFlashlight});
    EXPECT_EQ(values.keyBindings, defaultKeyBindings());
}

// A change the game could not write stays listed, so a later save that succeeds writes it too.
TEST(Menu, OpeningAgainStartsOverOnThePausePageWithUnwrittenChangesListed) {
    // The Master volume change is made before the second open. The test expects the second open to
    // reset the page and focus while keeping both the changed value and its listed key.
    Settings values;
    Menu menu(values);
    menu.open();
    runInputs(menu, toSettings + std::vector<Input>{key(left), key(down)});
    EXPECT_EQ(menu.changedKeys(), std::vector<SettingId>{SettingId::MasterVolume});
    menu.open();
    EXPECT_EQ(menu.page(), MenuPage::Pause);
    EXPECT_EQ(menu.focusedItem(), 0u);
    EXPECT_EQ(menu.changedKeys(), std::vector<SettingId>{SettingId::MasterVolume});
    EXPECT_EQ(values.masterVolume, 95);  // the change itself stays
    // Only forgetChanges empties the list of changed keys. Opening the menu again does not.
    menu.forgetChanges();
    EXPECT_TRUE(menu.changedKeys().empty());
}

// Dragged, the text size slider would move its own track under the pointer: the menu keeps the
// size it had until the slider is let go.
TEST(Menu, ATextSizeBeingDraggedKeepsTheLayoutStill) {
    // The text size runs from 0.75 to 2.0 in steps of 0.25, starting at 1.0. A drag to 0.4 gives
    // 0.75 + 0.4 × 1.25 = 1.25. The layout scale stays at 1.0 until the release, then takes 1.25.
    // A key press afterwards moves it at once to 1.5.
    Settings values;
    Menu menu(values);
    menu.open();
    runInputs(menu, toAccessibility);
    EXPECT_EQ(menu.layoutTextScale(), 1.0f);
    runInputs(menu, {clickTrack(textSize, 1.0)});
    EXPECT_EQ(values.textScale, 2.0f);
    EXPECT_EQ(menu.layoutTextScale(), 1.0f);
    runInputs(menu, {dragTo(textSize, 0.4)});
    EXPECT_EQ(values.textScale, 1.25f);
    EXPECT_EQ(menu.layoutTextScale(), 1.0f);
    runInputs(menu, {release()});
    EXPECT_EQ(menu.layoutTextScale(), 1.25f);
    runInputs(menu, {key(right)});
    EXPECT_EQ(menu.layoutTextScale(), 1.5f);  // keys change it at once
}

TEST(Menu, PointerInputAgainstAnotherPagesLayoutIsIgnored) {
    Settings values;
    Menu menu(values);
    menu.open();
    // Builds the Settings page's layout directly, while the opened menu is showing the Pause page.
    const MenuLayout settingsLayout =
        layoutMenu(MenuPage::Settings, menuItems(MenuPage::Settings), 800, 600, 1.0f);
    // Item 3 of the Settings layout lies where the menu, showing the Pause page, has its own item
    // 3. The test expects that neither a press nor a move through the other page's layout acts, so
    // the focus stays on Resume.
    const PixelRect& quitRowOnSettings = settingsLayout.place(3).row;
    const float x = quitRowOnSettings.x + 5.0f;
    const float y = quitRowOnSettings.y + 5.0f;
    EXPECT_EQ(menu.pressPointer(settingsLayout, x, y).request, MenuRequest::None);
    menu.movePointer(settingsLayout, x, y);
    EXPECT_EQ(menu.focusedItem(), 0u);
}

TEST(Menu, SaysWhatAWaitingRowWants) {
    // Down from Walk forward focuses Walk back at item 1, and Enter starts its wait. The waiting
    // row shows a prompt in place of its key, while other rows keep showing their bindings.
    Settings values;
    Menu menu(values);
    menu.open();
    char value[32];
    char prompt[96];
    runInputs(menu, toControls + std::vector<Input>{key(down), key(enter)});
    menu.formatValue(1, value, sizeof value);
    EXPECT_STREQ(value, "Press a key");
    menu.formatValue(0, value, sizeof value);
    EXPECT_STREQ(value, "W");
    menu.formatPrompt(prompt, sizeof prompt);
    EXPECT_STREQ(prompt, "Press the key for Walk back (Escape cancels)");
    // Each key press is given a freshly built layout of the page shown. D is already bound to Walk
    // right, so the refusal names that action and the prompt asks for another key.
    menu.pressKey(layoutMenu(menu, 800, 600, 1.0f), GLFW_KEY_D, false);
    EXPECT_EQ(menu.refusal(), "D is taken by Walk right");
    menu.formatPrompt(prompt, sizeof prompt);
    EXPECT_STREQ(prompt, "Press another key for Walk back (Escape cancels)");
    // Escape ends the wait: row 1 shows its unchanged binding S again, and the prompt becomes
    // empty.
    menu.pressKey(layoutMenu(menu, 800, 600, 1.0f), GLFW_KEY_ESCAPE, false);
    menu.formatValue(1, value, sizeof value);
    EXPECT_STREQ(value, "S");
    menu.formatPrompt(prompt, sizeof prompt);
    EXPECT_STREQ(prompt, "");
}

}  // namespace
