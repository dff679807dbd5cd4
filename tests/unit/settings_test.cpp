#include "core/Settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct LineCase {
    const char* line;
    Settings expected;
};

std::string writeTempFile(const std::string& content) {
    char name[] = "/tmp/corvalen-settings-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    std::ofstream(name, std::ios::binary) << content;
    return name;
}

}  // namespace

TEST(Settings, SingleLinesFollowTheFileRules) {
    const Settings defaults;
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
    };
    for (const LineCase& c : cases) {
        Settings actual;
        applySettingsLine(c.line, actual);
        expectSameSettings(actual, c.expected, c.line);
    }
}

TEST(Settings, MissingFileReturnsFalseAndChangesNothing) {
    settings = Settings{};
    settings.width = 123;
    EXPECT_FALSE(loadSettingsFrom("/nonexistent/settings.conf"));
    EXPECT_EQ(settings.width, 123);
}

TEST(Settings, FileThatCannotBeReadTakesTheMissingFilePath) {
    char folder[] = "/tmp/corvalen-settings-folder-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // A directory opens like a file and fails on the first read; /proc/self/mem is a regular file
    // whose first bytes cannot be read.
    for (const std::string& path : {std::string(folder), std::string("/proc/self/mem")}) {
        settings = Settings{};
        settings.width = 123;
        EXPECT_FALSE(loadSettingsFrom(path)) << path;
        EXPECT_EQ(settings.width, 123) << path;
    }
    rmdir(folder);
}

TEST(Settings, EmptyFileKeepsDefaults) {
    settings = Settings{};
    const std::string path = writeTempFile("");
    EXPECT_TRUE(loadSettingsFrom(path));
    expectSameSettings(settings, Settings{}, "empty file");
    std::remove(path.c_str());
}

TEST(Settings, CrLfReadsLikeLfAndLastLineWins) {
    const std::string body =
        "width=640\nheight=480\nmusic=false\nwidth=1280\ndebugMode=true\nfieldOfView=65\ninvertMouse=true";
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
    for (const std::string& content : {body, crlf}) {
        settings = Settings{};
        const std::string path = writeTempFile(content);
        ASSERT_TRUE(loadSettingsFrom(path));
        expectSameSettings(settings, expected, content);
        std::remove(path.c_str());
    }
}
