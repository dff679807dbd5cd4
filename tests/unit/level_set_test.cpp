// Level sets: what a set.toml may say and what it is refused for, and which folders the discovery
// finds as sets among the shipped and the player's, in which order, and what it lists as left out
// with its reason instead. Every row of the folder table is looked for in one discovery.
#include "levelfile/LevelSetFile.h"
#include "levelfile/LevelSets.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string setText(const std::string& id, const std::string& levels) {
    return "format = 1\nid = \"" + id + "\"\nname = \"Set " + id + "\"\nlevels = [" + levels + "]\n";
}

// A level with only its three required keys.
std::string levelText(const std::string& id) {
    return "format = 1\nid = \"" + id + "\"\nname = \"Level " + id + "\"\n";
}

TEST(LevelSetFile, AGoodFileReadsWithItsLevelsInOrder) {
    const LevelSetReading reading = readLevelSetText(
        setText("outer", "\"dock.toml\", \"fanworks.toml\", \"gauntlet.toml\"") + "colour = 1\n", "set.toml");
    ASSERT_TRUE(reading.set) << reading.error;
    EXPECT_EQ(reading.set->id, "outer");
    EXPECT_EQ(reading.set->name, "Set outer");
    EXPECT_EQ(reading.set->levelFiles,
              (std::vector<std::string>{"dock.toml", "fanworks.toml", "gauntlet.toml"}));
    EXPECT_EQ(reading.warnings, std::vector<std::string>{"set.toml:5:1: unknown key \"colour\" ignored"});
}

TEST(LevelSetFile, WhatIsRefusedIsOneLineWithItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // A duplicate is named where it is listed the second time, column 31 for the third entry. A
    // name that is only ".toml" counts as no file name.
    const Case cases[] = {
        {"no levels", setText("a", ""), "set.toml:4:10: \"levels\" names no level: a set needs one at least"},
        {"a level twice", setText("a", "\"x.toml\", \"y.toml\", \"x.toml\""),
         "set.toml:4:31: level \"x.toml\" is listed twice"},
        {"a level in another folder", setText("a", "\"../x.toml\""),
         "set.toml:4:11: level \"../x.toml\" is no plain file name ending .toml in the set's folder"},
        {"a level in a folder below", setText("a", "\"more/x.toml\""),
         "set.toml:4:11: level \"more/x.toml\" is no plain file name ending .toml in the set's folder"},
        {"no level file", setText("a", "\"x.txt\""),
         "set.toml:4:11: level \"x.txt\" is no plain file name ending .toml in the set's folder"},
        {"a name that is only the ending", setText("a", "\".toml\""),
         "set.toml:4:11: level \".toml\" is no plain file name ending .toml in the set's folder"},
        {"levels missing", "format = 1\nid = \"a\"\nname = \"A\"\n", "set.toml:1:1: missing \"levels\""},
        {"levels not an array", "format = 1\nid = \"a\"\nname = \"A\"\nlevels = \"x.toml\"\n",
         "set.toml:4:10: \"levels\" must be an array of file names"},
        {"a level that is no text", setText("a", "1"), "set.toml:4:11: \"levels\" must be a string"},
        {"an id that is no level id", setText("Outer", "\"x.toml\""),
         "set.toml:2:6: \"id\" may hold only a-z, 0-9, \"-\" and \"_\""},
        {"a newer format", "format = 2\n", "set.toml:1:10: format 2 is newer than this game reads (1)"},
        {"no TOML", "levels = [", "set.toml:1:11: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelSetReading reading = readLevelSetText(c.text, "set.toml");
        EXPECT_FALSE(reading.set);
        // Errors are compared by prefix, so the no-TOML case checks only the place, column 11 just
        // past the unclosed [, and leaves the parser's wording free.
        EXPECT_EQ(reading.error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(reading.error.find('\n'), std::string::npos);
    }
}

// One folder under a levels/ folder: its set.toml (none: no such file) and level files.
struct Folder {
    const char* name;
    bool shipped;
    // nullopt writes no set.toml at all.
    std::optional<std::string> setFile;
    // File name to text, each written into the folder.
    std::map<std::string, std::string> levels;
    bool unreadable = false;  // chmod 000
};

// What the discovery makes of it: a set with its levels' errors, or left out with a reason.
struct Expected {
    // A value means the folder must be found as a set with that id; nullopt means it must be left
    // out.
    std::optional<std::string> setId;
    std::vector<std::string> levelErrors;  // a set's, one each level in order: "" when it reads
    std::string reason;                    // a left-out folder's, from its start
};

TEST(LevelSets, FoldersOfTheShippedAndThePlayersBecomeSetsOrAreLeftOutWithTheirReasons) {
    // Root passes permission checks, so the locked folder reads there, and both the expected order
    // and the skipped count change.
    const bool root = geteuid() == 0;
    ScratchFolder scratch("level-sets");
    const fs::path shipped = scratch.path() / "shipped";
    const fs::path player = scratch.path() / "player";
    const std::map<std::string, std::string> twoLevels{{"a.toml", levelText("a")},
                                                       {"b.toml", levelText("b")}};
    const std::string twoListed = "\"a.toml\", \"b.toml\"";
    struct Row {
        const char* name;
        Folder folder;
        Expected expected;
    };
    // The player's folders cover the ways a set fails. While any level reads, level faults stay on
    // the set (halfway, gap, same). With none reading, a bad or missing set.toml, or a taken id,
    // the folder is left out, and mine2 loses to mine, which comes first by name.
    const std::vector<Row> rows = {
        {"the first set",
         {"station", true, setText("station", twoListed), twoLevels},
         {"station", {"", ""}, ""}},
        {"another shipped set",
         {"outer", true, setText("outer", twoListed), twoLevels},
         {"outer", {"", ""}, ""}},
        {"a shipped set named before the first",
         {"aft", true, setText("aft", twoListed), twoLevels},
         {"aft", {"", ""}, ""}},
        {"a player's set", {"mine", false, setText("mine", twoListed), twoLevels}, {"mine", {"", ""}, ""}},
        {"missing set file",
         {"loose", false, std::nullopt, twoLevels},
         {std::nullopt, {}, "P/loose/set.toml:1:1: No such file or directory"}},
        {"an empty set",
         {"empty", false, setText("empty", ""), {}},
         {std::nullopt, {}, "P/empty/set.toml:4:10: \"levels\" names no level"}},
        {"a level listed twice",
         {"twice", false, setText("twice", "\"a.toml\", \"a.toml\""), twoLevels},
         {std::nullopt, {}, "P/twice/set.toml:4:21: level \"a.toml\" is listed twice"}},
        {"a clash with a shipped set",
         {"copy", false, setText("outer", twoListed), twoLevels},
         {std::nullopt, {}, "P/copy: the set id \"outer\" is S/outer's already"}},
        {"a clash between the player's, the first by name wins",
         {"mine2", false, setText("mine", twoListed), twoLevels},
         {std::nullopt, {}, "P/mine2: the set id \"mine\" is P/mine's already"}},
        {"a bad level file stays with its reason",
         {"halfway",
          false,
          setText("halfway", twoListed),
          {{"a.toml", levelText("a")}, {"b.toml", "format = 1\n"}}},
         {"halfway", {"", "P/halfway/b.toml:1:1: missing \"id\""}, ""}},
        {"a missing level file",
         {"gap", false, setText("gap", twoListed), {{"b.toml", levelText("b")}}},
         {"gap", {"P/gap/a.toml:1:1: No such file or directory", ""}, ""}},
        {"two levels of one id",
         {"same",
          false,
          setText("same", twoListed),
          {{"a.toml", levelText("a")}, {"b.toml", levelText("a")}}},
         {"same", {"", "P/same/b.toml: the level id \"a\" is a.toml's already"}, ""}},
        {"no level reads",
         {"none", false, setText("none", "\"a.toml\""), {}},
         {std::nullopt,
          {},
          "P/none: no level of the set reads (P/none/a.toml:1:1: No such file or directory)"}},
        {"an unreadable folder",
         {"locked", false, setText("locked", twoListed), twoLevels, true},
         {std::nullopt, {}, "P/locked/set.toml:1:1: Permission denied"}},
    };
    for (const Row& row : rows) {
        const fs::path folder = (row.folder.shipped ? shipped : player) / row.folder.name;
        fs::create_directories(folder);
        // Rows without a set file get none, so discovery meets a missing set.toml.
        if (row.folder.setFile) {
            writeWholeFile(folder / "set.toml", *row.folder.setFile);
        }
        for (const auto& [file, text] : row.folder.levels) {
            writeWholeFile(folder / file, text);
        }
    }
    // A set file that is a FIFO is refused without waiting for a writer.
    fs::create_directories(player / "pipe");
    // mkfifo makes a named pipe; opening it for reading would block with no writer.
    ASSERT_EQ(mkfifo((player / "pipe" / "set.toml").c_str(), 0600), 0);
    // Loose files beside the sets and hidden folders are no sets and no reasons.
    writeWholeFile(player / "loose.toml", levelText("loose"));
    fs::create_directories(player / ".hidden");
    for (const Row& row : rows) {
        if (row.folder.unreadable) {
            // Permissions are taken away only after every file is written, since writing into a
            // folder without them would fail.
            fs::permissions(player / row.folder.name, fs::perms::none);
        }
    }

    // Each pair is a levels folder and the prefix shown in its place, so folders read S/outer or
    // P/mine and reasons do not hold the scratch path.
    const LevelSetDiscovery found = discoverLevelSets({shipped.string(), "S"}, {player.string(), "P"});

    for (const Row& row : rows) {
        // Restores permissions before any ASSERT below can end the test, so no folder is left
        // locked.
        fs::permissions((row.folder.shipped ? shipped : player) / row.folder.name, fs::perms::owner_all);
    }
    std::vector<std::string> order;
    for (const LevelSet& set : found.sets) {
        order.push_back(set.id);
    }
    // Root reads any folder, so the locked one reads as a set there.
    std::vector<std::string> expectedOrder{"station", "aft", "outer", "gap", "halfway", "mine", "same"};
    if (root) {
        // Under root, locked falls between halfway and mine by name, at index 5.
        expectedOrder.insert(expectedOrder.begin() + 5, "locked");
    }
    // The expected order is station first, then the other shipped sets by folder name, then the
    // player's by folder name; a left-out folder takes no place.
    EXPECT_EQ(order, expectedOrder);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Under root the locked row's expected reason does not apply, so it is not checked.
        if (row.folder.unreadable && root) {
            continue;
        }
        const std::string shownFolder = std::string(row.folder.shipped ? "S/" : "P/") + row.folder.name;
        // Sets and left-out folders are found by their shown folder, such as P/halfway, since a
        // clash leaves two folders with one id.
        const auto set = std::find_if(found.sets.begin(), found.sets.end(), [&](const LevelSet& candidate) {
            return candidate.folder == shownFolder;
        });
        const auto skipped =
            std::find_if(found.skipped.begin(), found.skipped.end(),
                         [&](const SkippedSet& candidate) { return candidate.folder == shownFolder; });
        if (row.expected.setId) {
            ASSERT_NE(set, found.sets.end());
            EXPECT_EQ(set->id, *row.expected.setId);
            EXPECT_EQ(set->shipped, row.folder.shipped);
            std::vector<std::string> errors;
            for (const SetLevel& level : set->levels) {
                errors.push_back(level.error);
                // A level holds a description exactly when its error is empty.
                EXPECT_EQ(level.level.has_value(), level.error.empty());
            }
            EXPECT_EQ(errors, row.expected.levelErrors);
            // A folder that became a set must not be listed as left out too.
            EXPECT_EQ(skipped, found.skipped.end());
        } else {
            EXPECT_EQ(set, found.sets.end());
            ASSERT_NE(skipped, found.skipped.end());
            // Reasons are compared by prefix, so "an empty set" needs only the start of the
            // refusal.
            EXPECT_EQ(skipped->reason.substr(0, row.expected.reason.size()), row.expected.reason);
        }
    }
    const auto pipe = std::find_if(found.skipped.begin(), found.skipped.end(),
                                   [](const SkippedSet& skipped) { return skipped.folder == "P/pipe"; });
    ASSERT_NE(pipe, found.skipped.end());
    EXPECT_EQ(pipe->reason, "P/pipe/set.toml:1:1: not a regular file");
    // Eight folders are left out: loose, empty, twice, copy, mine2, none, locked and pipe. Under
    // root locked is a set, so there are seven. loose.toml and .hidden add none.
    EXPECT_EQ(found.skipped.size(), root ? 7u : 8u);
}

TEST(LevelSets, MissingLevelsFoldersAreNoSetsAndNoReasons) {
    ScratchFolder scratch("level-sets-none");
    // A levels folder that does not exist, and an empty path, give neither sets nor reasons.
    const LevelSetDiscovery found = discoverLevelSets({(scratch.path() / "none").string(), "S"}, {"", ""});
    EXPECT_TRUE(found.sets.empty());
    EXPECT_TRUE(found.skipped.empty());
}

TEST(LevelSets, ALevelsFolderThatCannotBeListedIsLeftOutWithItsReason) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root lists any folder";
    }
    ScratchFolder scratch("level-sets-locked");
    const fs::path locked = scratch.path() / "levels";
    fs::create_directories(locked / "mine");
    // Locking the levels folder itself makes listing it fail, unlike the locked set folder above,
    // where only reading set.toml fails.
    fs::permissions(locked, fs::perms::none);
    const LevelSetDiscovery found = discoverLevelSets({"", ""}, {locked.string(), "P"});
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(found.sets.empty());
    ASSERT_EQ(found.skipped.size(), 1u);
    EXPECT_EQ(found.skipped[0].folder, "P");
    // The whole levels folder is left out under its prefix alone, with the system's error text.
    EXPECT_EQ(found.skipped[0].reason, "P: Permission denied");
}

TEST(LevelSets, TheGameFoldersFirstSetIsTheStationWithItsTwoLevels) {
    const LevelSetDiscovery found =
        discoverLevelSets({std::string(CORVALEN_SOURCE_DIR) + "/data/levels", "levels"}, {"", ""});
    ASSERT_FALSE(found.sets.empty());
    const LevelSet& first = found.sets.front();
    EXPECT_EQ(first.id, "station");
    EXPECT_EQ(first.name, "Station");
    EXPECT_EQ(first.folder, "levels/station");
    ASSERT_EQ(first.levels.size(), 2u);
    // Levels keep the order the set file lists them in.
    EXPECT_EQ(first.levels[0].id, "level1");
    EXPECT_EQ(first.levels[1].id, "level2");
    // The shipped data must read without any left-out folder or warning.
    EXPECT_TRUE(found.skipped.empty());
    EXPECT_TRUE(found.warnings.empty());
}

}  // namespace
