// Helpers for the tests of the settings reader and the command line: expected settings built from
// the defaults, settings with every field away from its default, a field-by-field comparison
// that names the failing case, and keys printed by their names.
#pragma once

#include "core/KeyNames.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline Settings defaultsWith(void (*change)(Settings&)) {
    Settings s;
    change(s);
    return s;
}

// Every field changed, so a line or key that sets one shows; the key bindings are bindable keys
// whose names have blanks and signs in them.
inline Settings settingsAwayFromDefaults() {
    return defaultsWith([](Settings& s) {
        s.width = 1;
        s.height = 2;
        s.fullscreen = true;
        s.framerate = 3;
        s.music = false;
        s.soundfx = false;
        s.debugMode = true;
        s.vsync = true;
        s.mouseSensitivity = 4.0f;
        s.invertMouse = true;
        s.fieldOfViewDegrees = 90.0f;
        s.masterVolume = 0;
        s.musicVolume = 37;
        s.effectsVolume = 99;
        s.pauseOnFocusLoss = false;
        s.showTimer = true;
        s.textScale = 1.75f;
        s.holdToRun = true;
        const char* names[] = {"Up",       "Down", "Left", "Right",      "Left Shift",
                               "Keypad 5", "=",    "\\",   "Right Ctrl", "Keypad Enter"};
        for (size_t i = 0; i < s.keyBindings.size(); ++i) {
            s.keyBindings[i] = keyFromName(names[i]).value_or(-1);
        }
        s.captions = true;
        s.padLookSpeedDegrees = 200.0f;
        s.invertPadLook = true;
        s.ghost = false;
    });
}

inline void expectSameSettings(const Settings& actual, const Settings& expected, const std::string& context) {
    EXPECT_EQ(actual.width, expected.width) << context;
    EXPECT_EQ(actual.height, expected.height) << context;
    EXPECT_EQ(actual.fullscreen, expected.fullscreen) << context;
    EXPECT_EQ(actual.framerate, expected.framerate) << context;
    EXPECT_EQ(actual.music, expected.music) << context;
    EXPECT_EQ(actual.soundfx, expected.soundfx) << context;
    EXPECT_EQ(actual.debugMode, expected.debugMode) << context;
    EXPECT_EQ(actual.vsync, expected.vsync) << context;
    EXPECT_EQ(actual.mouseSensitivity, expected.mouseSensitivity) << context;
    EXPECT_EQ(actual.invertMouse, expected.invertMouse) << context;
    EXPECT_EQ(actual.fieldOfViewDegrees, expected.fieldOfViewDegrees) << context;
    EXPECT_EQ(actual.masterVolume, expected.masterVolume) << context;
    EXPECT_EQ(actual.musicVolume, expected.musicVolume) << context;
    EXPECT_EQ(actual.effectsVolume, expected.effectsVolume) << context;
    EXPECT_EQ(actual.pauseOnFocusLoss, expected.pauseOnFocusLoss) << context;
    EXPECT_EQ(actual.showTimer, expected.showTimer) << context;
    EXPECT_EQ(actual.keyBindings, expected.keyBindings) << context;
    EXPECT_EQ(actual.textScale, expected.textScale) << context;
    EXPECT_EQ(actual.holdToRun, expected.holdToRun) << context;
    EXPECT_EQ(actual.captions, expected.captions) << context;
    EXPECT_EQ(actual.padLookSpeedDegrees, expected.padLookSpeedDegrees) << context;
    EXPECT_EQ(actual.invertPadLook, expected.invertPadLook) << context;
    EXPECT_EQ(actual.ghost, expected.ghost) << context;
}

// Test failures name a key as the settings file does.
inline void PrintTo(SettingId id, std::ostream* out) { *out << settingsKey(id).name; }
