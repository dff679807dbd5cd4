/*
 * Tests the settings reader and writer. applySettingsLine turns one key=value line into fields of
 * a Settings, and settingValueText writes each key so that reading it back gives the same value.
 * The key table is checked for lookups by id, name and action. loadSettingsFrom loads a whole file
 * into the global settings and reports refused key bindings to a stream once every line is read.
 * Tests that load files reset the global settings first, write temporary files under /tmp and
 * remove them afterwards; expectSameSettings compares field by field and names the failing case.
 */
#include "core/Settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// One line of a settings file and the whole Settings it must produce when applied to a
// default-constructed Settings.
struct LineCase {
    const char* line;
    Settings expected;
};

// mkstemp replaces the trailing XXXXXX in the buffer with a unique suffix and creates the file, so
// name then holds the real path that is reopened and written. EXPECT_GE records a failure without
// stopping the test if mkstemp returns -1.
std::string writeTempFile(const std::string& content) {
    char name[] = "/tmp/corvalen-settings-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    std::ofstream(name, std::ios::binary) << content;
    return name;
}

}  // namespace

TEST(Settings, SingleLinesFollowTheFileRules) {
    // Expected values are built from this default-constructed Settings, so a case whose
    // expectation is just defaults asserts that its line changed nothing at all.
    const Settings defaults;
    // The cases fix the reader's rules. A key must match exactly, with no blanks around '=' and
    // case kept. Integers take their leading digits after blanks, with an optional sign; they
    // saturate at INT_MIN or INT_MAX, and text with no digits gives 0. A boolean is true only for
    // the exact text "true"; any other value, even an empty one, gives false. A line with an
    // unknown or empty key, or with no '=', changes nothing.
    const LineCase cases[] = {
        {"width=1024", defaultsWith([](Settings& s) { s.width = 1024; })},
        {"width = 1024", defaults},
        {"WIDTH=1024", defaults},
        {"height=600px", defaultsWith([](Settings& s) { s.height = 600; })},
        {"height=abc", defaultsWith([](Settings& s) { s.height = 0; })},
        {"height=  -42x", defaultsWith([](Settings& s) { s.height = -42; })},
        {"fullscreen=true", defaultsWith([](Settings& s) { s.fullscreen = true; })},
        {"fullscreen=True", defaults},
        {"fullscreen=1", defaults},
        {"fullscreen=true ", defaults},
        {"soundfx=", defaultsWith([](Settings& s) { s.soundfx = false; })},
        {"music=yes", defaultsWith([](Settings& s) { s.music = false; })},
        {"a=b=c", defaults},
        {"=true", defaults},
        {"no separator here", defaults},
        {"framerate=0", defaultsWith([](Settings& s) { s.framerate = 0; })},
        {"debugMode=true", defaultsWith([](Settings& s) { s.debugMode = true; })},
        {"width=99999999999999999999", defaultsWith([](Settings& s) { s.width = INT_MAX; })},
        {"width=-99999999999999999999", defaultsWith([](Settings& s) { s.width = INT_MIN; })},
        {"width=-2147483648", defaultsWith([](Settings& s) { s.width = INT_MIN; })},
        // Volumes: the leading digits, but only 0 to 100; no number leaves the value.
        {"masterVolume=0", defaultsWith([](Settings& s) { s.masterVolume = 0; })},
        {"masterVolume= +42%", defaultsWith([](Settings& s) { s.masterVolume = 42; })},
        {"musicVolume=100", defaults},
        {"musicVolume=7.9", defaultsWith([](Settings& s) { s.musicVolume = 7; })},
        {"effectsVolume=64", defaultsWith([](Settings& s) { s.effectsVolume = 64; })},
        {"masterVolume=101", defaults},
        {"masterVolume=-1", defaults},
        {"masterVolume=-0", defaultsWith([](Settings& s) { s.masterVolume = 0; })},
        {"masterVolume=abc", defaults},
        {"masterVolume=", defaults},
        {"effectsVolume=99999999999999999999", defaults},
        {"pauseOnFocusLoss=false", defaultsWith([](Settings& s) { s.pauseOnFocusLoss = false; })},
        {"pauseOnFocusLoss=yes", defaultsWith([](Settings& s) { s.pauseOnFocusLoss = false; })},
        {"pauseOnFocusLoss=true", defaults},
        {"showTimer=true", defaultsWith([](Settings& s) { s.showTimer = true; })},
        // Text scale: a decimal from 0.75 to 2, both ends taken; anything else leaves it.
        {"textScale=0.75", defaultsWith([](Settings& s) { s.textScale = 0.75f; })},
        {"textScale=2", defaultsWith([](Settings& s) { s.textScale = 2.0f; })},
        {"textScale=1.5x", defaultsWith([](Settings& s) { s.textScale = 1.5f; })},
        {"textScale=0.74", defaults},
        {"textScale=2.01", defaults},
        {"textScale=-1", defaults},
        {"textScale=big", defaults},
        // Mouse sensitivity: above 0 and below 20, wider than the menu's 0.1 to 5 both ways.
        {"mouseSensitivity=0.05", defaultsWith([](Settings& s) { s.mouseSensitivity = 0.05f; })},
        {"mouseSensitivity=19.99", defaultsWith([](Settings& s) { s.mouseSensitivity = 19.99f; })},
        {"mouseSensitivity=20", defaults},
        {"mouseSensitivity=25", defaults},
        {"mouseSensitivity=1000000", defaults},
        {"mouseSensitivity=0", defaults},
        {"holdToRun=true", defaultsWith([](Settings& s) { s.holdToRun = true; })},
        {"holdToRun=1", defaults},
        {"captions=true", defaultsWith([](Settings& s) { s.captions = true; })},
        // Key bindings: a key's exact name, unless the key is fixed.
        {"keyUse=E",
         defaultsWith([](Settings& s) { s.keyBindings[size_t(PlayerAction::Use)] = GLFW_KEY_E; })},
        {"keyRun=Left Shift",
         defaultsWith([](Settings& s) { s.keyBindings[size_t(PlayerAction::Run)] = GLFW_KEY_LEFT_SHIFT; })},
        {"keyWalkBack=Keypad 2", defaultsWith([](Settings& s) {
             // Bindings accept only a key's exact name, case and blanks included, so "Keypad 2" is
             // read but "Keypad5", "e" and "E " are not. Escape, F5, F12, 1, 2, Page Up, Page Down
             // and Pause are refused as fixed keys, while F13 is accepted. The file key
             // keyWalkBack sets the WalkBackward action.
             s.keyBindings[size_t(PlayerAction::WalkBackward)] = GLFW_KEY_KP_2;
         })},
        {"keyPause==",
         defaultsWith([](Settings& s) { s.keyBindings[size_t(PlayerAction::Pause)] = GLFW_KEY_EQUAL; })},
        {"keyNextLevel=F13",
         defaultsWith([](Settings& s) { s.keyBindings[size_t(PlayerAction::NextLevel)] = GLFW_KEY_F13; })},
        {"keyWalkForward=Space", defaultsWith([](Settings& s) {
             // Space may be bound to walking forward even though the menu uses it; only the pause
             // key is kept off menu keys, as ThePauseKeyMayBeNoneOfTheMenuKeys shows.
             s.keyBindings[size_t(PlayerAction::WalkForward)] = GLFW_KEY_SPACE;
         })},
        {"keyUse=space", defaults},
        {"keyUse=e", defaults},
        {"keyUse=E ", defaults},
        {"keyUse=", defaults},
        {"keyUse=Keypad5", defaults},
        {"keyUse=Escape", defaults},
        {"keyUse=F5", defaults},
        {"keyUse=F12", defaults},
        {"keyUse=1", defaults},
        {"keyUse=2", defaults},
        {"keyUse=Page Up", defaults},
        {"keyUse=Page Down", defaults},
        {"keyPause=Pause", defaults},
        {"KeyUse=E", defaults},
    };
    for (const LineCase& c : cases) {
        // Each case starts from a fresh default Settings, so only the one line can account for any
        // difference.
        Settings actual;
        applySettingsLine(c.line, actual);
        expectSameSettings(actual, c.expected, c.line);
    }
}

// What settingValueText writes, read back by the file's rules, gives the same settings: from the
// defaults and from settings away from them, so every field must be written by some key.
TEST(Settings, EveryKeyReadsBackWhatItWrites) {
    // Every field here is moved off its default. Reading into it as well as into the defaults
    // means a key that failed to set its field leaves a visible difference from either start.
    const Settings awayFromDefaults = settingsAwayFromDefaults();
    struct ValuesCase {
        const char* name;
        Settings values;
    };
    const ValuesCase cases[] = {
        {"defaults", Settings{}},
        {"away from the defaults", awayFromDefaults},
        {"integer ends, sevenths and neighbours of the bounds", defaultsWith([](Settings& s) {
             s.width = INT_MIN;
             s.height = INT_MAX;
             s.masterVolume = 100;
             s.mouseSensitivity = 1.0f / 7.0f;
             // The largest float below 180, so the written text must carry enough digits not to
             // come back as 180.
             s.fieldOfViewDegrees = std::nextafter(180.0f, 0.0f);
         })},
        {"more digits than six", defaultsWith([](Settings& s) {
             // 1.1f + FLT_EPSILON is the float just above 1.1f; like 72.123456f, it needs more
             // than the six significant digits a stream writes by default to come back exactly.
             s.mouseSensitivity = 1.1f + FLT_EPSILON;
             s.fieldOfViewDegrees = 72.123456f;
         })},
        {"the float range's smallest and the mouse's largest", defaultsWith([](Settings& s) {
             // The largest float below 20 sits just under the mouse sensitivity's bound, which the
             // reader refuses; the smallest positive float, a denormal, tests the far end of the
             // float range.
             s.mouseSensitivity = std::nextafter(20.0f, 0.0f);
             s.fieldOfViewDegrees = std::nextafter(0.0f, 1.0f);
         })},
        // The one float whose shortest text, read through double as the reader does, rounds to its
        // neighbour: 0.00000000000000000000000007038531.
        {"a shortest text that double rounding moves",
         defaultsWith([](Settings& s) { s.mouseSensitivity = 0x1.5c87fap-84f; })},
    };
    for (const ValuesCase& c : cases) {
        // read is taken by value, so each pass starts from a fresh copy of its starting Settings
        // and nothing carries over between starts or cases.
        for (Settings read : {Settings{}, awayFromDefaults}) {
            for (const SettingsKey& key : settingsKeys()) {
                // Each key writes its value as text and the same key=value line is read back, so
                // after all keys every field must equal c.values.
                applySettingsLine(std::string(key.name) + "=" + settingValueText(key, c.values), read);
            }
            expectSameSettings(read, c.values, c.name);
        }
    }
}

TEST(Settings, DecimalsAreWrittenShortAndBindingsByName) {
    Settings values;
    values.mouseSensitivity = 1.1f;
    values.fieldOfViewDegrees = 72.5f;
    values.keyBindings[size_t(PlayerAction::Use)] = GLFW_KEY_KP_ENTER;
    values.keyBindings[size_t(PlayerAction::Run)] = GLFW_KEY_UNKNOWN;
    // Decimals are written in their shortest form: 1.1f comes out as "1.1", not its longer exact
    // decimal.
    EXPECT_EQ(settingValueText(settingsKey(SettingId::MouseSensitivity), values), "1.1");
    EXPECT_EQ(settingValueText(settingsKey(SettingId::FieldOfView), values), "72.5");
    // Bindings are written by key name, blank included, and GLFW_KEY_UNKNOWN is written as an
    // empty value.
    EXPECT_EQ(settingValueText(settingsKey(SettingId::KeyUse), values), "Keypad Enter");
    EXPECT_EQ(settingValueText(settingsKey(SettingId::KeyRun), values), "");
    // Lookup by name is exact: a lower-case variant, or the name with its '=' still attached,
    // finds no key and gives nullptr.
    EXPECT_EQ(findSettingsKey("keyuse"), nullptr);
    EXPECT_EQ(findSettingsKey("keyUse="), nullptr);
}

// The static check in the table keeps ids and places together; the names lead back to the same keys.
TEST(Settings, EveryIdHasTheKeyItsNameFinds) {
    // Each id cast from its index must find the table entry carrying that id. Looking up that
    // entry's name must return the same entry's address, which fails if two keys share a name.
    for (size_t i = 0; i < settingIdCount; ++i) {
        const auto id = static_cast<SettingId>(i);
        EXPECT_EQ(settingsKey(id).id, id) << settingsKey(id).name;
        EXPECT_EQ(findSettingsKey(settingsKey(id).name), &settingsKey(id)) << settingsKey(id).name;
    }
}

TEST(Settings, EveryActionHasOneBindingKey) {
    const char* expectedNames[playerActionCount] = {
        "keyWalkForward", "keyWalkBack",   "keyWalkLeft", "keyWalkRight", "keyRollTurn",
        "keyUse",         "keyFlashlight", "keyRun",      "keyNextLevel", "keyPause"};
    // Counts the table entries whose field variant holds a KeyBindingSetting. Together with the
    // loop below, this shows each action has exactly one binding key.
    size_t bindingKeys = 0;
    for (const SettingsKey& key : settingsKeys()) {
        bindingKeys += std::holds_alternative<KeyBindingSetting>(key.field) ? 1 : 0;
    }
    EXPECT_EQ(bindingKeys, playerActionCount);
    for (size_t i = 0; i < playerActionCount; ++i) {
        // Names are checked in PlayerAction order, so reordering the enum means reordering
        // expectedNames too.
        const SettingsKey& key = settingsKeyFor(static_cast<PlayerAction>(i));
        EXPECT_STREQ(key.name, expectedNames[i]);
        EXPECT_EQ(std::get<KeyBindingSetting>(key.field).action, static_cast<PlayerAction>(i));
    }
}

TEST(Settings, MissingFileReturnsFalseAndChangesNothing) {
    // loadSettingsFrom fills the global settings; width is set off its default so that any reset
    // by a failed load would show.
    settings = Settings{};
    settings.width = 123;
    // A path that cannot be opened makes the load return false, and the global settings keep 123.
    EXPECT_FALSE(loadSettingsFrom("/nonexistent/settings.conf", std::cerr));
    EXPECT_EQ(settings.width, 123);
}

TEST(Settings, FileThatCannotBeReadTakesTheMissingFilePath) {
    char folder[] = "/tmp/corvalen-settings-folder-XXXXXX";
    // mkdtemp fills in the XXXXXX and creates the directory; the test stops if that fails, because
    // the loop needs the path.
    ASSERT_NE(mkdtemp(folder), nullptr);
    // A directory opens like a file and fails on the first read; /proc/self/mem is a regular file
    // whose first bytes cannot be read.
    for (const std::string& path : {std::string(folder), std::string("/proc/self/mem")}) {
        settings = Settings{};
        settings.width = 123;
        EXPECT_FALSE(loadSettingsFrom(path, std::cerr)) << path;
        EXPECT_EQ(settings.width, 123) << path;
    }
    // Removes the directory, which is still empty because the failed loads wrote nothing.
    rmdir(folder);
}

TEST(Settings, EmptyFileKeepsDefaults) {
    settings = Settings{};
    const std::string path = writeTempFile("");
    // An empty file is a successful load that sets nothing, so the result equals the defaults.
    EXPECT_TRUE(loadSettingsFrom(path, std::cerr));
    expectSameSettings(settings, Settings{}, "empty file");
    std::remove(path.c_str());
}

TEST(Settings, CrLfReadsLikeLfAndLastLineWins) {
    const std::string body =
        "width=640\nheight=480\nmusic=false\nwidth=1280\ndebugMode=true\nfieldOfView=65\ninvertMouse=true";
    // Builds the CRLF copy by putting a CR before every LF. The last line has no line end in
    // either copy, so both also check that an unended last line is still read.
    std::string crlf;
    for (char c : body) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    Settings expected;
    expected.width = 1280;
    expected.height = 480;
    expected.music = false;
    expected.debugMode = true;
    expected.fieldOfViewDegrees = 65.0f;
    expected.invertMouse = true;
    // Both texts must give the same settings: width=1280 on the fourth line replaces the 640 of
    // the first, and fieldOfView=65 sets fieldOfViewDegrees.
    for (const std::string& content : {body, crlf}) {
        settings = Settings{};
        const std::string path = writeTempFile(content);
        ASSERT_TRUE(loadSettingsFrom(path, std::cerr));
        expectSameSettings(settings, expected, content);
        std::remove(path.c_str());
    }
}

// Bindings are checked once the whole file is read: the later of two lines on one key is refused,
// and so is a pause key the menu uses; a refused action keeps its default key. % is the file's path.
TEST(Settings, ClashingBindingsAreRefusedOnceTheWholeFileIsRead) {
    const Settings defaults;
    struct Case {
        const char* name;
        const char* content;
        Settings expected;
        std::string refusals;
    };
    const Case cases[] = {
        {"a key another action holds by default", "keyUse=W\n", defaults,
         "%:1: keyUse=W refused: W is taken by Walk forward\n"},
        {"two lines that swap keys", "keyUse=W\nkeyWalkForward=Space\n", defaultsWith([](Settings& s) {
             s.keyBindings[size_t(PlayerAction::Use)] = GLFW_KEY_W;
             s.keyBindings[size_t(PlayerAction::WalkForward)] = GLFW_KEY_SPACE;
         }),
         ""},
        {"the later of two lines", "width=640\nkeyFlashlight=E\n# note\nkeyUse=E",
         defaultsWith([](Settings& s) {
             s.width = 640;
             s.keyBindings[size_t(PlayerAction::Flashlight)] = GLFW_KEY_E;
         }),
         "%:4: keyUse=E refused: E is taken by Flashlight\n"},
        {"a refused action goes back to its default, not to its earlier line", "keyUse=E\nkeyUse=W\n",
         defaults, "%:2: keyUse=W refused: W is taken by Walk forward\n"},
        {"the line that set the key is named, not a later bad one", "keyUse=F\nkeyUse=Nonsense\n", defaults,
         "%:1: keyUse=F refused: F is taken by Flashlight\n"},
        {"a line end's CR is not part of the line", "keyUse=W\r\nkeyPause=Enter\r\n", defaults,
         "%:1: keyUse=W refused: W is taken by Walk forward\n"
         "%:2: keyPause=Enter refused: Enter is a menu key\n"},
        {"a default given back takes the key from an earlier line", "keyWalkForward=Space\nkeyUse=Space\n",
         defaults,
         "%:2: keyUse=Space refused: Space is taken by Walk forward\n"
         "%:1: keyWalkForward=Space refused: Space is taken by Use\n"},
        {"a default given back takes the key from a later line", "keyFlashlight=E\nkeyUse=E\nkeyRun=Space\n",
         defaultsWith([](Settings& s) { s.keyBindings[size_t(PlayerAction::Flashlight)] = GLFW_KEY_E; }),
         "%:2: keyUse=E refused: E is taken by Flashlight\n"
         "%:3: keyRun=Space refused: Space is taken by Use\n"},
        {"a pause key on a key the menu does not use", "keyPause=Keypad 5\n",
         defaultsWith([](Settings& s) { s.keyBindings[size_t(PlayerAction::Pause)] = GLFW_KEY_KP_5; }), ""},
        {"a walking key moved onto a menu key frees its own", "keyWalkForward=Up\nkeyPause=W\n",
         defaultsWith([](Settings& s) {
             s.keyBindings[size_t(PlayerAction::WalkForward)] = GLFW_KEY_UP;
             s.keyBindings[size_t(PlayerAction::Pause)] = GLFW_KEY_W;
         }),
         ""},
        {"a fixed key is refused by its line alone, silently", "keyUse=F5\n", defaults, ""},
    };
    for (const Case& c : cases) {
        // The load writes into the global settings, so each case resets them to the defaults
        // first.
        settings = Settings{};
        const std::string path = writeTempFile(c.content);
        std::ostringstream refusals;
        ASSERT_TRUE(loadSettingsFrom(path, refusals)) << c.name;
        expectSameSettings(settings, c.expected, c.name);
        std::string expectedRefusals = c.refusals;
        // Each refusal line starts with the temporary file's random path, so the expected text
        // writes % in its place and every % is swapped for the path here.
        for (size_t at = expectedRefusals.find('%'); at != std::string::npos;
             at = expectedRefusals.find('%', at)) {
            expectedRefusals.replace(at, 1, path);
        }
        EXPECT_EQ(refusals.str(), expectedRefusals) << c.name;
        std::remove(path.c_str());
    }
    // Leaves the global settings at their defaults for the tests that follow.
    settings = Settings{};
}

TEST(Settings, ThePauseKeyMayBeNoneOfTheMenuKeys) {
    for (const char* name : {"Up", "Down", "Left", "Right", "Enter", "Keypad Enter", "Space"}) {
        settings = Settings{};
        const std::string path = writeTempFile(std::string("keyPause=") + name + "\n");
        std::ostringstream refusals;
        ASSERT_TRUE(loadSettingsFrom(path, refusals));
        EXPECT_EQ(settings.keyBindings, defaultKeyBindings()) << name;
        EXPECT_EQ(refusals.str(), path + ":1: keyPause=" + name + " refused: " + name + " is a menu key\n");
        std::remove(path.c_str());
    }
    settings = Settings{};
}
