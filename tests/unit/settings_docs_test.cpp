// Every key the game reads, from the one table of keys, is documented with its default and meaning
// where a player looks: --help, the manual page and the shipped settings.conf, and has a row in the
// README's table. The shipped file's notes are lines the reader skips.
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

// A row of a Markdown table naming the key in backquotes.
bool tableHasRowFor(const std::string& markdown, const std::string& key) {
    for (const std::string& line : lines(markdown)) {
        if (line.compare(0, 2, "| ") == 0 && line.find("`" + key + "`") != std::string::npos) {
            return true;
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
    const std::string readme = sourceFile("README.md");
    for (const SettingsKey& key : settingsKeys()) {
        EXPECT_TRUE(tableHasRowFor(readme, key.name)) << key.name;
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
    const Settings changed = settingsAwayFromDefaults();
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
