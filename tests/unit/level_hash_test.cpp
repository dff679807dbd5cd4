// The level's fingerprint a ghost keeps: the same for a file that only reads differently, another
// for any change to what is built.
#include "levelfile/LevelFile.h"
#include "levelfile/LevelHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string original = R"(format = 1
id = "deep"
name = "Deep"

[[place]]
prototype = "airfan"
section = "first"

[[place]]
model = "cubeObstacle"
template = "cube"
id = 1001
section = "window"
position = [0, -8, 2]
)";

// A failed read fails the expectation and yields 0, so the comparison below still runs and fails
// for that case.
uint64_t hashOf(const std::string& text) {
    const LevelFileReading reading = readLevelText(text, "deep.toml");
    EXPECT_TRUE(reading.level) << reading.error;
    return reading.level ? levelPlayHash(*reading.level) : 0;
}

// Replaces only the first occurrence of from.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(LevelHashTest, OnlyWhatIsBuiltChangesIt) {
    const uint64_t base = hashOf(original);
    struct Case {
        const char* change;
        std::string text;
        bool sameLevel;
    };
    // Spacing and 0.0 for 0 read to the same numbers, so the hash follows the values read, not the
    // text. angle = 30 is appended after the last [[place]] and so turns the cube. modules = 2
    // changes the level even though no placement moves.
    const Case cases[] = {
        {"a comment", "# notes\n" + original + "# more\n", true},
        {"the name", replaced(original, "\"Deep\"", "\"Deeper\""), true},
        {"an author", replaced(original, "name = \"Deep\"", "name = \"Deep\"\nauthor = \"me\""), true},
        {"spacing", replaced(original, "[0, -8, 2]", "[ 0.0,-8.0 , 2 ]"), true},
        {"a moved cube", replaced(original, "[0, -8, 2]", "[0, -8, 2.5]"), false},
        {"another section", replaced(original, "section = \"first\"", "section = \"last\""), false},
        {"another template", replaced(original, "template = \"cube\"", "template = \"barObstacle\""), false},
        {"another id", replaced(original, "id = 1001", "id = 1002"), false},
        {"a turned cube", original + "angle = 30\n", false},
        {"another module", replaced(original, "name = \"Deep\"", "name = \"Deep\"\nmodules = 2"), false},
    };
    for (const Case& edit : cases) {
        // Each edit must give the base hash exactly when it leaves the level the same.
        EXPECT_EQ(hashOf(edit.text) == base, edit.sameLevel) << edit.change;
    }
}

}  // namespace
