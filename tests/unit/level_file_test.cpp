// The level file reader: a good file reads into exactly the description it writes, every refusal is
// one line naming the file, line and column of the fault, unknown keys only warn, and what is no
// regular file is refused without waiting on it. The example level in docs/levels.md reads cleanly.
#include "levelfile/LevelFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

// The three keys every file needs, on lines 1 to 3; a [[place]] after them is on line 4.
const std::string header = "format = 1\nid = \"deep\"\nname = \"Deep\"\n";

// Every text read here is named x.toml, which is why each expected error starts with "x.toml:".
LevelFileReading readText(const std::string& text) { return readLevelText(text, "x.toml"); }

std::string repeated(const std::string& text, size_t times) {
    std::string result;
    for (size_t count = 0; count < times; ++count) {
        result += text;
    }
    return result;
}

// Compares each field on its own, so a failure names the field; source holds the line and column
// where the placement's [[place]] header starts.
void expectSamePlacement(const LevelPlacement& read, const LevelPlacement& expected) {
    EXPECT_EQ(read.kind, expected.kind);
    EXPECT_EQ(read.prototype, expected.prototype);
    EXPECT_EQ(read.model, expected.model);
    EXPECT_EQ(read.templateKey, expected.templateKey);
    EXPECT_EQ(read.id, expected.id);
    EXPECT_EQ(read.module, expected.module);
    EXPECT_EQ(read.section, expected.section);
    EXPECT_EQ(read.position, expected.position);
    EXPECT_EQ(read.angleDegrees, expected.angleDegrees);
    EXPECT_EQ(read.axis, expected.axis);
    EXPECT_EQ(read.source.line, expected.source.line);
    EXPECT_EQ(read.source.column, expected.source.column);
}

TEST(LevelFile, GoodFileReadsIntoTheDescriptionItWrites) {
    const LevelFileReading reading = readText(R"(format = 1
id = "deep-2"
name = "Tiefe Zwei"
author = "Ana"
description = """
Two modules.
Mind the bars."""
modules = 2

[[place]]
prototype = "airfan"
module = 2
section = "window"
position = [0, 0, 7]
angle = 90

  [[place]]
  model = "barObstacle"
  template = "barObstacle"
  id = -1002
  section = "last"
  position = [2.5, -8.25, -3]
  angle = -30.5
  axis = [0.0, 0.4, 1]
)");
    ASSERT_TRUE(reading.level) << reading.error;
    EXPECT_TRUE(reading.warnings.empty());
    const LevelDescription& level = *reading.level;
    EXPECT_EQ(level.format, 1);
    EXPECT_EQ(level.id, "deep-2");
    EXPECT_EQ(level.name, "Tiefe Zwei");
    EXPECT_EQ(level.author, "Ana");
    EXPECT_EQ(level.description, "Two modules.\nMind the bars.");
    EXPECT_EQ(level.modules, 2);
    ASSERT_EQ(level.placements.size(), 2u);

    LevelPlacement fan;
    // A placement given by prototype reads as PrototypeCopy, one given by model as LooseObject.
    fan.kind = LevelPlacement::Kind::PrototypeCopy;
    fan.prototype = "airfan";
    fan.module = 2;
    fan.section = CorridorSection::Window;
    fan.position = {0.0f, 0.0f, 7.0f};
    fan.angleDegrees = 90.0f;
    fan.source = {10, 1};
    expectSamePlacement(level.placements[0], fan);

    LevelPlacement bar;
    bar.kind = LevelPlacement::Kind::LooseObject;
    bar.model = "barObstacle";
    bar.templateKey = "barObstacle";
    bar.id = -1002;
    bar.section = CorridorSection::Last;
    bar.position = {2.5f, -8.25f, -3.0f};
    bar.angleDegrees = -30.5f;
    bar.axis = {0.0f, 0.4f, 1.0f};
    bar.source = {17, 3};
    expectSamePlacement(level.placements[1], bar);
}

TEST(LevelFile, OriginsOnTheSectionsEdgesRead) {
    // The origins sit exactly on the edges, ±9.75 across and ±10 along the section. The refusals
    // below show that 10.001 along and -9.76 across lie outside, so both bounds are inclusive.
    const LevelFileReading reading = readText(header + R"(
[[place]]
model = "cubeObstacle"
id = 1
section = "first"
position = [9.75, -9.75, 10]

[[place]]
prototype = "airstationInteract"
section = "last"
position = [-9.75, 9.75, -10.0]
)");
    ASSERT_TRUE(reading.level) << reading.error;
    // Exact float equality holds because these values are exactly representable.
    EXPECT_EQ(reading.level->placements[0].position, glm::vec3(9.75f, -9.75f, 10.0f));
    EXPECT_EQ(reading.level->placements[1].position, glm::vec3(-9.75f, 9.75f, -10.0f));
}

// One refused text. what names the case and becomes its test name, at is the expected prefix of
// the error, and reason is a part that must appear somewhere in it.
struct Refusal {
    const char* what;
    std::string text;
    std::string at;  // "x.toml:<line>:<column>: "
    std::string reason;
};

// Lets googletest print a case by its short name instead of dumping the struct's bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.what; }

class LevelFileRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(LevelFileRefusals, RefuseInOneLineNamingWhereAndWhy) {
    const LevelFileReading reading = readText(GetParam().text);
    EXPECT_FALSE(reading.level);
    // rfind with position 0 only tries a match at the start, so this is a starts-with check.
    EXPECT_EQ(reading.error.rfind(GetParam().at, 0), 0u) << reading.error;
    EXPECT_NE(reading.error.find(GetParam().reason), std::string::npos) << reading.error;
    // A refusal must stay one line whatever the text held.
    EXPECT_EQ(reading.error.find('\n'), std::string::npos) << reading.error;
}

const std::string placeStart = header + "[[place]]\n";
const std::string fanPlace = "[[place]]\nprototype = \"airfan\"\nsection = \"first\"\n";

INSTANTIATE_TEST_SUITE_P(
    EachFault, LevelFileRefusals,
    testing::Values(
        Refusal{"syntax", "format = 1\nid = \"a\"\nname = = \"x\"\n",
                "x.toml:3:8: ", "could not determine value type"},
        Refusal{"newer format", "format = 2\nid = \"a\"\nname = \"A\"\n",
                "x.toml:1:10: ", "format 2 is newer than this game reads (1)"},
        Refusal{"format 0", "format = 0\nid = \"a\"\nname = \"A\"\n",
                "x.toml:1:10: ", "\"format\" must be at least 1"},
        Refusal{"float format", "format = 1.0\nid = \"a\"\nname = \"A\"\n",
                "x.toml:1:10: ", "\"format\" must be an integer"},
        Refusal{"missing id", "format = 1\nname = \"A\"\n", "x.toml:1:1: ", "missing \"id\""},
        Refusal{"id characters", "format = 1\nid = \"Deep\"\nname = \"A\"\n",
                "x.toml:2:6: ", "\"id\" may hold only a-z, 0-9"},
        Refusal{"reserved id", "format = 1\nid = \"run\"\nname = \"A\"\n",
                "x.toml:2:6: ", "id \"run\" is reserved"},
        Refusal{"missing name", "format = 1\nid = \"a\"\n", "x.toml:1:1: ", "missing \"name\""},
        Refusal{"name of a number", "format = 1\nid = \"a\"\nname = 5\n",
                "x.toml:3:8: ", "\"name\" must be a string"},
        Refusal{"control character in name", "format = 1\nid = \"a\"\nname = \"A\\tB\"\n",
                "x.toml:3:8: ", "\"name\" must not hold control characters"},
        Refusal{"unknown prototype", placeStart + "prototype = \"airfann\"\nsection = \"first\"\n",
                "x.toml:5:13: ", "unknown prototype \"airfann\""},
        Refusal{"structural model", placeStart + "model = \"door\"\nid = 1\nsection = \"first\"\n",
                "x.toml:5:9: ", "unknown model \"door\""},
        Refusal{"unknown template",
                placeStart + "model = \"cubeObstacle\"\ntemplate = \"cubes\"\nid = 1\nsection = \"first\"\n",
                "x.toml:6:12: ", "unknown template \"cubes\""},
        Refusal{"unknown section", placeStart + "prototype = \"airfan\"\nsection = \"middle\"\n",
                "x.toml:6:11: ", "unknown section \"middle\""},
        Refusal{"template on a prototype",
                placeStart + "prototype = \"airfan\"\ntemplate = \"cube\"\nsection = \"first\"\n",
                "x.toml:6:12: ", "\"template\" goes only with \"model\""},
        Refusal{"id on a prototype", placeStart + "prototype = \"airfan\"\nid = 5\nsection = \"first\"\n",
                "x.toml:6:6: ", "\"id\" goes only with \"model\""},
        Refusal{"model without id", placeStart + "model = \"cubeObstacle\"\nsection = \"first\"\n",
                "x.toml:4:1: ", "missing \"id\""},
        Refusal{"prototype and model",
                placeStart + "prototype = \"airfan\"\nmodel = \"airFan\"\nid = 1\nsection = \"first\"\n",
                "x.toml:6:9: ", "\"prototype\" and \"model\" cannot both be given"},
        Refusal{"neither prototype nor model", placeStart + "section = \"first\"\n",
                "x.toml:4:1: ", "needs a \"prototype\" or a \"model\""},
        Refusal{"module beyond the modules",
                placeStart + "prototype = \"airfan\"\nmodule = 2\nsection = \"first\"\n",
                "x.toml:6:10: ", "\"module\" must be between 1 and 1"},
        Refusal{"origin beyond the section's end",
                placeStart + "prototype = \"airfan\"\nsection = \"first\"\nposition = [0, 0, 10.001]\n",
                "x.toml:7:12: ", "\"position\" lies outside the section"},
        Refusal{"origin below the floor",
                placeStart + "prototype = \"airfan\"\nsection = \"first\"\nposition = [0, -9.76, 0]\n",
                "x.toml:7:12: ", "\"position\" lies outside the section"},
        Refusal{"two numbers for a position",
                placeStart + "prototype = \"airfan\"\nsection = \"first\"\nposition = [0, 0]\n",
                "x.toml:7:12: ", "\"position\" must be an array of 3 numbers"},
        Refusal{"nan", placeStart + "prototype = \"airfan\"\nsection = \"first\"\nangle = nan\n",
                "x.toml:7:9: ", "\"angle\" must be a finite number"},
        Refusal{"inf", placeStart + "prototype = \"airfan\"\nsection = \"first\"\nposition = [0, -inf, 0]\n",
                "x.toml:7:16: ", "\"position\" must be a finite number"},
        Refusal{"zero axis", placeStart + "prototype = \"airfan\"\nsection = \"first\"\naxis = [0, 0, 0.0]\n",
                "x.toml:7:8: ", "\"axis\" must not be zero"},
        Refusal{"too many placements", header + repeated(fanPlace, maxLevelPlacements + 1),
                "x.toml:" + std::to_string(4 + 3 * maxLevelPlacements) + ":1: ", "too many places"},
        Refusal{"too many modules", header + "modules = 17\n",
                "x.toml:4:11: ", "\"modules\" must be between 1 and 16"},
        Refusal{"float where an integer goes", header + "modules = 2.0\n",
                "x.toml:4:11: ", "\"modules\" must be an integer"},
        Refusal{"file too large", header + "#" + std::string(maxLevelFileBytes, ' ') + "\n",
                "x.toml:1:1: ", "larger than 262144 bytes"},
        Refusal{"nesting beyond the bound",
                header + "a" + repeated(".a", maxLevelNestingMarks + 1) + " = 1\n",
                "x.toml:4:" + std::to_string(2 * (maxLevelNestingMarks + 1)) + ": ", "too deeply nested"}),
    [](const testing::TestParamInfo<Refusal>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_', e.g. "format 0" gives format_0; the cast keeps isalnum defined for bytes
        // above 127.
        std::string name;
        for (const char* character = info.param.what; *character != '\0'; ++character) {
            name += std::isalnum(static_cast<unsigned char>(*character)) ? *character : '_';
        }
        return name;
    });

// Checks the whole message. The value of prototype starts at column 13, after the 12 characters of
// "prototype = ", and nothing follows the quoted name.
TEST(LevelFile, NamesTheUnknownPrototypeExactly) {
    EXPECT_EQ(readText(placeStart + "prototype = \"airfann\"\nsection = \"first\"\n").error,
              "x.toml:5:13: unknown prototype \"airfann\"");
}

TEST(LevelFile, QuotesWhatTheFileNamesCutAndWithoutControlCharacters) {
    // Decoded, the name holds NUL, a quote, a newline, U+202E and 40 x's. The message shows NUL,
    // the newline and U+202E each as one '?', keeps the quote escaped with a backslash, and cuts
    // the x's to 22 before "...".
    const std::string name = "air\\u0000\\\"fan\\n\\u202E" + std::string(40, 'x');
    EXPECT_EQ(readText(placeStart + "prototype = \"" + name + "\"\nsection = \"first\"\n").error,
              "x.toml:5:13: unknown prototype \"air?\\\"fan??" + std::string(22, 'x') + "...\"");
}

TEST(LevelFile, AFileNameWithControlCharactersStaysOneLine) {
    // The file name's newline shows as '?' as well; column 10 is the value after the 9 characters
    // of "format = ".
    EXPECT_EQ(readLevelText("format = 0\n", "deep\n.toml").error,
              "deep?.toml:1:10: \"format\" must be at least 1");
}

// A file may ask for as many modules as the limit allows and place into the last of them.
TEST(LevelFile, MostModulesAllowedRead) {
    const LevelFileReading reading = readText(header + "modules = 16\n" + fanPlace + "module = 16\n");
    ASSERT_TRUE(reading.level) << reading.error;
    // Ties the spelled-out 16 to maxLevelModules, so a changed limit fails here first.
    EXPECT_EQ(reading.level->modules, maxLevelModules);
    ASSERT_EQ(reading.level->placements.size(), 1u);
    EXPECT_EQ(reading.level->placements[0].module, 16);
}

// toml++ walks nested tables by recursion: the deepest nesting the bound lets through must still
// read on the main thread's stack.
TEST(LevelFile, DeepestNestingAllowedReads) {
    // Exactly maxLevelNestingMarks dots read. The refusal case uses one more and points at its
    // last dot, at column 2 * (marks + 1), e.g. column 6 in a.a.a.a for a bound of 2.
    const LevelFileReading reading = readText(header + "a" + repeated(".a", maxLevelNestingMarks) + " = 1\n");
    ASSERT_TRUE(reading.level) << reading.error;
    // The whole dotted key is one unknown top-level key a, warned at its start.
    EXPECT_EQ(reading.warnings, std::vector<std::string>{"x.toml:4:1: unknown key \"a\" ignored"});
}

// toml++ 3.3 asks whether these letters are whitespace by a path its authors marked unreachable;
// the library the game links answers "no", so they read as letters and stray ones are refused.
TEST(LevelFile, LettersWhereWhitespaceMayGoReadAsLetters) {
    // A backslash at a line's end in a """ string drops the newline and the spaces before the next
    // letter, so each line joins the previous one directly, as the expected description shows.
    const LevelFileReading reading =
        readText(header + "description = \"\"\"Vue \\\n  été, \\\n  ᚁ, \\\n  ἀ, \\\n  ⴀ\"\"\"\n");
    ASSERT_TRUE(reading.level) << reading.error;
    EXPECT_EQ(reading.level->description, "Vue été, ᚁ, ἀ, ⴀ");
    // é after the closing quote is refused at column 14: 9 characters of "author = ", then 3 of
    // "A" with its quotes, then one space.
    const LevelFileReading stray = readText(header + "author = \"A\" é\n");
    EXPECT_FALSE(stray.level);
    EXPECT_EQ(stray.error.rfind("x.toml:4:14: ", 0), 0u) << stray.error;
}

TEST(LevelFile, UnknownKeysWarnInFileOrderAndTheFileStillReads) {
    const LevelFileReading reading = readText(header + "colour = \"red\"\n" + fanPlace + "size = 3\n");
    ASSERT_TRUE(reading.level) << reading.error;
    EXPECT_EQ(reading.level->placements.size(), 1u);
    EXPECT_EQ(reading.warnings, (std::vector<std::string>{"x.toml:4:1: unknown key \"colour\" ignored",
                                                          "x.toml:8:1: unknown key \"size\" ignored"}));
}

TEST(LevelFile, RefusesWhatIsNoReadableRegularFileWithoutWaiting) {
    ScratchFolder scratch("level-file");
    const std::string folder = (scratch.path() / "folder.toml").string();
    const std::string fifo = (scratch.path() / "fifo.toml").string();
    const std::string missing = (scratch.path() / "missing.toml").string();
    const std::string large = (scratch.path() / "large.toml").string();
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Opening a FIFO for reading blocks until a writer appears, so a reader that opened it before
    // checking its type would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The '#', the spaces and the newline come to maxLevelFileBytes + 2, so the file is over the
    // limit even without the header.
    writeWholeFile(large, header + "#" + std::string(maxLevelFileBytes, ' ') + "\n");
    for (const auto& [path, reason] :
         {std::pair{missing, "No such file or directory"}, std::pair{folder, "not a regular file"},
          std::pair{fifo, "not a regular file"}, std::pair{large, "larger than 262144 bytes"}}) {
        // Each refusal uses the path exactly as given and sits at 1:1 since no line was read; the
        // missing file's reason is the system's error text.
        const LevelFileReading reading = readLevelFile(path);
        EXPECT_FALSE(reading.level) << path;
        EXPECT_EQ(reading.error, path + ":1:1: " + reason);
    }
}

TEST(LevelFile, ReadsAFileNamingItAsGiven) {
    ScratchFolder scratch("level-file");
    const std::string path = (scratch.path() / "deep.toml").string();
    writeWholeFile(path, header + fanPlace + "module = 3\n");
    EXPECT_EQ(readLevelFile(path).error, path + ":7:10: \"module\" must be between 1 and 1");
    writeWholeFile(path, header + fanPlace);
    // The file is read again after being rewritten, and the good text now reads, so each call
    // reads the file afresh.
    ASSERT_TRUE(readLevelFile(path).level);
    EXPECT_EQ(readLevelFile(path).level->placements.size(), 1u);
}

// The first ```toml block of the level format's document.
std::string documentedExample() {
    // Opened in binary so the example's bytes, line endings included, reach the reader unchanged.
    std::ifstream file(std::string(CORVALEN_SOURCE_DIR) + "/docs/levels.md", std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string opening = "```toml\n";
    const size_t start = document.find(opening);
    // A document without an opening fence gives an empty example, which the test below refuses.
    if (start == std::string::npos) {
        return "";
    }
    // The closing fence is searched for together with its preceding newline, and end + 1 keeps
    // that newline, so the block ends in a line break. A missing closing fence also gives an empty
    // example.
    const size_t end = document.find("\n```", start + opening.size());
    return end == std::string::npos
               ? ""
               : document.substr(start + opening.size(), end + 1 - start - opening.size());
}

TEST(LevelFile, DocumentedExampleReadsWithoutWarnings) {
    const std::string example = documentedExample();
    ASSERT_FALSE(example.empty());
    // Named docs/levels.md, so any error or warning points into the document itself.
    const LevelFileReading reading = readLevelText(example, "docs/levels.md");
    ASSERT_TRUE(reading.level) << reading.error;
    EXPECT_TRUE(reading.warnings.empty());
    EXPECT_EQ(reading.level->id, "example");
    EXPECT_FALSE(reading.level->placements.empty());
}

}  // namespace
