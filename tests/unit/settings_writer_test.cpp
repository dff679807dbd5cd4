// Saving changed settings: the rewrite of the file's text leaves every line it does not change as it
// was, byte for byte, and the save on disk keeps links and modes, says why it could not and then
// leaves the old file alone.
#include "core/Settings.h"
#include "core/SettingsWriter.h"

#include "ScratchFolder.h"
#include "child_process_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Changes = std::vector<std::pair<std::string, std::string>>;

TEST(SettingsWriter, OnlyTheChangedKeysLastLinesChange) {
    struct Case {
        const char* name;
        std::string original;
        Changes changes;
        std::string expected;
    };
    // The cases fix the rewrite's rules. Only the last line of each changed key is replaced, and a
    // line counts as that key's only when it starts with exactly key=; "widths=5", "width =6" and
    // a bare "width" do not. A key with no line is appended after an unended last line has been
    // ended, once, with its last value, in the order given. The last case is built with an
    // explicit length of 11, so its embedded NUL byte is part of the text.
    const Case cases[] = {
        {"notes, blank lines and unknown keys stay",
         "# Corvalen\n\n# width\nwidth=800\nfoo=bar\n#width=1\n   \nheight=600\n",
         {{"width", "1024"}},
         "# Corvalen\n\n# width\nwidth=1024\nfoo=bar\n#width=1\n   \nheight=600\n"},
        {"a repeated key changes only in its last line",
         "width=1\nheight=2\nwidth=3\nmusic=true\n",
         {{"width", "9"}},
         "width=1\nheight=2\nwidth=9\nmusic=true\n"},
        {"keys that only begin alike are other keys",
         "widths=5\nwidth =6\n #x\nwidth\n",
         {{"width", "1"}},
         "widths=5\nwidth =6\n #x\nwidth\nwidth=1\n"},
        {"an empty value is the key's line", "width=\nheight=2\n", {{"width", "1"}}, "width=1\nheight=2\n"},
        {"CRLF lines keep CRLF, and a new key gets it",
         "width=800\r\nheight=600\r\n",
         {{"height", "720"}, {"keyUse", "Left Shift"}},
         "width=800\r\nheight=720\r\nkeyUse=Left Shift\r\n"},
        {"each changed line keeps its own line end",
         "# x\r\nwidth=800\nheight=600\r\n",
         {{"width", "1"}, {"height", "2"}, {"music", "false"}},
         "# x\r\nwidth=1\nheight=2\r\nmusic=false\r\n"},
        {"a changed unended last line stays unended", "a=1\nwidth=800", {{"width", "5"}}, "a=1\nwidth=5"},
        {"a new key ends the unended last line first",
         "width=800",
         {{"music", "false"}},
         "width=800\nmusic=false\n"},
        {"in the file's own line end",
         "a=1\r\nwidth=800",
         {{"music", "false"}},
         "a=1\r\nwidth=800\r\nmusic=false\r\n"},
        {"a last line ending in CR alone gets its LF",
         "width=800\r",
         {{"music", "false"}},
         "width=800\r\nmusic=false\n"},
        {"new keys go at the end in the order given",
         "# notes only\n\n",
         {{"masterVolume", "40"}, {"fieldOfView", "72.5"}},
         "# notes only\n\nmasterVolume=40\nfieldOfView=72.5\n"},
        {"an empty file", "", {{"width", "1"}, {"music", "false"}}, "width=1\nmusic=false\n"},
        {"a key changed twice is written once", "", {{"width", "1"}, {"width", "2"}}, "width=2\n"},
        {"no change leaves every byte",
         std::string("a\r\r\n\xff\0=\n\r\n#", 11),
         {},
         std::string("a\r\r\n\xff\0=\n\r\n#", 11)},
    };
    for (const Case& c : cases) {
        // rewriteSettingsText works only on text in memory; the file system is exercised by the
        // SavedSettings tests below.
        EXPECT_EQ(rewriteSettingsText(c.original, c.changes), c.expected) << c.name;
    }
}

// Saving into a scratch folder.
class SavedSettings : public ::testing::Test {
protected:
    // The three values set here differ from the file contents, and changedKeys lists just their
    // ids, so only width, masterVolume and keyUse are expected to be written.
    void SetUp() override {
        values.width = 1280;
        values.masterVolume = 40;
        values.keyBindings[size_t(PlayerAction::Use)] = GLFW_KEY_E;
    }
    static fs::perms modeOf(const fs::path& file) { return fs::status(file).permissions(); }

    ScratchFolder scratch{"saved"};
    // root refers into scratch, which is declared first and so is constructed before root is
    // bound.
    const fs::path& root = scratch.path();
    Settings values;
    const std::vector<SettingId> changedKeys = {SettingId::Width, SettingId::MasterVolume, SettingId::KeyUse};
};

TEST_F(SavedSettings, TheFileKeepsItsOtherLinesAndItsMode) {
    const fs::path file = root / "settings.conf";
    // The file uses CRLF and names width twice: only the second width line may change, and the new
    // keys are appended with CRLF in changedKeys order.
    writeWholeFile(file, "# mine\r\nwidth=800\r\nunknown=1\r\nwidth=640\r\n");
    // A 0600 mode is set so the check below can tell whether the save replaced the file with one
    // carrying a different mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_EQ(saveChangedSettings(file.string(), changedKeys, values), "");

    EXPECT_EQ(readWholeFile(file),
              "# mine\r\nwidth=800\r\nunknown=1\r\nwidth=1280\r\nmasterVolume=40\r\nkeyUse=E\r\n");
    EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write);
    settings = Settings{};
    // Reading the result back through the loader shows that the written text parses to the saved
    // values.
    ASSERT_TRUE(loadSettingsFrom(file.string(), std::cerr));
    EXPECT_EQ(settings.width, 1280);
    EXPECT_EQ(settings.masterVolume, 40);
    EXPECT_EQ(settings.keyBindings[size_t(PlayerAction::Use)], GLFW_KEY_E);
    settings = Settings{};
}

TEST_F(SavedSettings, ALinkStaysALinkAndItsTargetChanges) {
    fs::create_directory(root / "dotfiles");
    writeWholeFile(root / "dotfiles" / "corvalen.conf", "height=600\n");
    // The link's target is relative, so it resolves from the folder holding the link.
    fs::create_symlink("dotfiles/corvalen.conf", root / "settings.conf");

    EXPECT_EQ(saveChangedSettings((root / "settings.conf").string(), changedKeys, values), "");

    // The save must not replace the link with a plain file; the new lines land in the target.
    EXPECT_TRUE(fs::is_symlink(root / "settings.conf"));
    EXPECT_EQ(readWholeFile(root / "dotfiles" / "corvalen.conf"),
              "height=600\nwidth=1280\nmasterVolume=40\nkeyUse=E\n");
}

TEST_F(SavedSettings, AMissingFileIsWrittenFreshWithJustTheChangedKeys) {
    // Neither the folder chain nor the file exists; the save must create both.
    const fs::path file = root / "config" / "corvalen" / "settings.conf";

    EXPECT_EQ(saveChangedSettings(file.string(), {SettingId::KeyUse, SettingId::Width}, values), "");

    // New keys follow the order of the changed-key list, so keyUse comes before width.
    EXPECT_EQ(readWholeFile(file), "keyUse=E\nwidth=1280\n");
}

TEST_F(SavedSettings, NoChangedKeyWritesNothing) {
    const fs::path file = root / "settings.conf";
    writeWholeFile(file, "width=800");
    // The file is made read-only, so any attempt to rewrite it would show in its mode or bytes.
    fs::permissions(file, fs::perms::owner_read);

    // An empty list of changed keys writes nothing, whether or not the file exists.
    EXPECT_EQ(saveChangedSettings(file.string(), {}, values), "");
    EXPECT_EQ(saveChangedSettings((root / "missing.conf").string(), {}, values), "");

    EXPECT_EQ(readWholeFile(file), "width=800");
    EXPECT_EQ(modeOf(file), fs::perms::owner_read);
    EXPECT_FALSE(fs::exists(root / "missing.conf"));
}

TEST_F(SavedSettings, WhenItCannotSaveTheOldFileStaysAndItSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;
        const char* keptFile;  // in the case's folder; it must keep the content "width=800\n"
        const char* expected;  // % stands for the settings file's path
    };
    // Creates the case's folder open to all, then writes the file with the given mode.
    const auto fileInOpenFolder = [](const fs::path& folder, fs::perms fileMode) {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::all);
        writeWholeFile(folder / "settings.conf", "width=800\n");
        fs::permissions(folder / "settings.conf", fileMode);
    };
    const Case cases[] = {
        {"a folder the player may not write",
         [&](const fs::path& folder) {
             fileInOpenFolder(folder,
                              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
             // The file stays readable, but the folder loses write permission, so the save fails
             // at creating and must leave the old file as it was.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         },
         "settings.conf", "cannot create '%': Permission denied"},
        {"a file the player may not read",
         [&](const fs::path& folder) { fileInOpenFolder(folder, fs::perms::owner_write); }, "settings.conf",
         "cannot read '%': Permission denied"},
        {"a folder in the file's place",
         [](const fs::path& folder) {
             // A folder stands in the file's place, with a file inside it whose content shows
             // nothing was removed.
             fs::create_directories(folder / "settings.conf");
             writeWholeFile(folder / "settings.conf" / "keep", "width=800\n");
         },
         "settings.conf/keep", "cannot read '%': not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / c.name;
        const std::string path = (folder / "settings.conf").string();
        c.prepare(folder);

        // The save runs in a child process after root privileges are dropped, because root is not
        // held back by permission bits. If dropping fails, its message becomes the report, so the
        // comparison fails.
        const ChildOutcome outcome = runInChild([&] {
            const std::string notDropped = dropRootPrivileges();
            return notDropped.empty() ? saveChangedSettings(path, changedKeys, values) : notDropped;
        });

        // A child killed by a signal has no report, so the signal number is printed.
        EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
        std::string expected = c.expected;
        // Each expected message holds one %, which is replaced by the settings file's path.
        expected.replace(expected.find('%'), 1, path);
        EXPECT_EQ(outcome.report, expected);
        // Owner read is added to the existing bits so that the write-only case's file can be read
        // back to check its content.
        fs::permissions(folder / c.keptFile, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(readWholeFile(folder / c.keptFile), "width=800\n");
    }
}

}  // namespace
