// Helpers for the tests of the settings reader and the command line: expected settings built from
// the defaults, and a field-by-field comparison that names the failing case.
#pragma once

#include "core/Settings.h"

#include <gtest/gtest.h>

#include <string>

inline Settings defaultsWith(void (*change)(Settings&)) {
    Settings s;
    change(s);
    return s;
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
}
