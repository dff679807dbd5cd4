// Every key the game reads, from the one table of keys, is documented with its default and meaning
// where a player looks: --help, the manual page and the shipped settings.conf. The shipped file's
// notes are lines the reader skips.
#include "core/CommandLine.h"
#include "core/Settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string sourceFile(const std::string& relativePath) {
    std::ifstream file(std::string(CORVALEN_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

// "  key=default   meaning": the assignment, a gap of blanks, then the meaning to the line's end.
bool helpListsKey(const std::string& help, const std::string& assignment, const std::string& meaning) {
    for (const std::string& line : lines(help)) {
        const std::string start = "  " + assignment + " ";
        if (line.compare(0, start.size(), start) == 0) {
            const size_t meaningAt = line.find_first_not_of(' ', start.size());
            return meaningAt != std::string::npos && line.substr(meaningAt) == meaning;
        }
    }
    return false;
}

TEST(SettingsDocs, HelpManualAndShippedFileListEveryKeyWithItsDefaultAndMeaning) {
    const Settings defaults;
    const std::string help = usageText();
    const std::string manual = sourceFile("dist/corvalen.6");
    const std::string shipped = sourceFile("data/settings.conf");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(shipped.empty());
    for (const SettingsKey& key : settingsKeys()) {
        const std::string assignment = std::string(key.name) + "=" + settingValueText(key, defaults);
        EXPECT_TRUE(helpListsKey(help, assignment, key.meaning)) << assignment;
        EXPECT_NE(manual.find("\n.B " + assignment + "\n" + key.meaning + "\n"), std::string::npos)
            << assignment;
        EXPECT_NE(shipped.find("\n# " + std::string(key.meaning) + "\n" + assignment + "\n"),
                  std::string::npos)
            << assignment;
    }
}

TEST(SettingsDocs, TheShippedFileSetsEveryDefaultAndItsNotesChangeNothing) {
    // Every field away from its default, so each line that sets one shows.
    const Settings changed = defaultsWith([](Settings& s) {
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
    });
    Settings wholeFile = changed;
    for (const std::string& line : lines(sourceFile("data/settings.conf"))) {
        applySettingsLine(line, wholeFile);
        if (line.empty() || line[0] == '#') {
            Settings afterNote = changed;
            applySettingsLine(line, afterNote);
            expectSameSettings(afterNote, changed, line);
        }
    }
    expectSameSettings(wholeFile, Settings{}, "the whole shipped file");
}

}  // namespace
