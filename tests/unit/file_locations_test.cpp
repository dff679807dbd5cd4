/*
 * Checks how the game finds its files. locateFiles picks between a game folder and an installed
 * prefix from the executable's path and the folders that exist, then derives the data, locale,
 * shipped and player settings paths. playerDataFolder applies the XDG data rule.
 * loadInstalledSettings runs against scratch folders under /tmp: the shipped file is copied to the
 * player's place, or is used directly with a one-line warning. That includes a copy cut short in a
 * child process under a file size limit. The last fixture runs the whole start-up with the working
 * directory changed and put back.
 */
#include "core/FileLocations.h"
#include "core/Settings.h"
#include "core/SettingsWriter.h"
#include "core/StartupFiles.h"

#include "child_process_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Inputs to locateFiles and the results expected. folders is the whole set that isFolder answers
// true for, so the real disk is never consulted.
struct LocationCase {
    const char* name;
    const char* executable;
    std::set<std::string> folders;
    // nullopt stands for an unset variable, as distinct from one set to empty.
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home;
    FileLayout layout;
    const char* dataFolder;
    const char* localeFolder;
    const char* settingsPath;
};

TEST(FileLocations, LayoutFollowsTheExecutablesPlace) {
    // The prefix is the parent of the executable's folder. In it share/games/<name> is tried
    // before share/<name>, and locale is prefix/share/locale. An empty or relative XDG_CONFIG_HOME
    // falls back to HOME/.config, and a relative or missing HOME gives no player path. With no
    // such data folder, or an unknown executable, the layout is the game folder with relative
    // paths.
    const LocationCase cases[] = {
        {"build game folder",
         "/src/corvalen/build/game/corvalen",
         {"/src/corvalen/build/game"},
         "/x",
         "/home/ann",
         FileLayout::GameFolder,
         "",
         "locale",
         "settings.conf"},
        {"system install",
         "/usr/bin/corvalen",
         {"/usr/share/corvalen"},
         std::nullopt,
         "/home/ann",
         FileLayout::Installed,
         "/usr/share/corvalen",
         "/usr/share/locale",
         "/home/ann/.config/corvalen/settings.conf"},
        {"Debian package: executable in games, files in share/games",
         "/usr/games/corvalen",
         {"/usr/share/games/corvalen"},
         std::nullopt,
         "/home/ann",
         FileLayout::Installed,
         "/usr/share/games/corvalen",
         "/usr/share/locale",
         "/home/ann/.config/corvalen/settings.conf"},
        {"share/games before share",
         "/usr/bin/corvalen",
         {"/usr/share/corvalen", "/usr/share/games/corvalen"},
         std::nullopt,
         "/home/ann",
         FileLayout::Installed,
         "/usr/share/games/corvalen",
         "/usr/share/locale",
         "/home/ann/.config/corvalen/settings.conf"},
        {"executable in games, files in share",
         "/usr/games/corvalen",
         {"/usr/share/corvalen"},
         std::nullopt,
         "/home/ann",
         FileLayout::Installed,
         "/usr/share/corvalen",
         "/usr/share/locale",
         "/home/ann/.config/corvalen/settings.conf"},
        {"local prefix, XDG set",
         "/usr/local/bin/corvalen",
         {"/usr/local/share/corvalen", "/usr/share/corvalen"},
         "/home/ann/cfg",
         "/home/ann",
         FileLayout::Installed,
         "/usr/local/share/corvalen",
         "/usr/local/share/locale",
         "/home/ann/cfg/corvalen/settings.conf"},
        {"prefix in a home, relative XDG ignored",
         "/home/ann/games/bin/corvalen",
         {"/home/ann/games/share/corvalen"},
         "cfg",
         "/home/ann",
         FileLayout::Installed,
         "/home/ann/games/share/corvalen",
         "/home/ann/games/share/locale",
         "/home/ann/.config/corvalen/settings.conf"},
        {"empty XDG ignored",
         "/usr/bin/corvalen",
         {"/usr/share/corvalen"},
         "",
         "/root",
         FileLayout::Installed,
         "/usr/share/corvalen",
         "/usr/share/locale",
         "/root/.config/corvalen/settings.conf"},
        {"no config folder at all",
         "/usr/bin/corvalen",
         {"/usr/share/corvalen"},
         std::nullopt,
         std::nullopt,
         FileLayout::Installed,
         "/usr/share/corvalen",
         "/usr/share/locale",
         ""},
        {"relative HOME is no config folder",
         "/usr/bin/corvalen",
         {"/usr/share/corvalen"},
         std::nullopt,
         "ann",
         FileLayout::Installed,
         "/usr/share/corvalen",
         "/usr/share/locale",
         ""},
        {"bin without share/corvalen",
         "/usr/bin/corvalen",
         {"/usr/share", "/usr/share/games"},
         std::nullopt,
         "/home/ann",
         FileLayout::GameFolder,
         "",
         "locale",
         "settings.conf"},
        {"executable unknown",
         "",
         {"/usr/share/corvalen", "/share/corvalen"},
         std::nullopt,
         "/home/ann",
         FileLayout::GameFolder,
         "",
         "locale",
         "settings.conf"},
    };
    for (const LocationCase& c : cases) {
        LocationInputs inputs;
        inputs.executablePath = c.executable;
        // Captures c by reference, which holds because the lambda is used only within this
        // iteration.
        inputs.isFolder = [&c](const std::string& path) { return c.folders.count(path) > 0; };
        inputs.xdgConfigHome = c.xdgConfigHome;
        inputs.home = c.home;
        const FileLocations locations = locateFiles(inputs);
        EXPECT_EQ(locations.layout, c.layout) << c.name;
        EXPECT_EQ(locations.dataFolder, c.dataFolder) << c.name;
        EXPECT_EQ(locations.localeFolder, c.localeFolder) << c.name;
        EXPECT_EQ(locations.settingsPath, c.settingsPath) << c.name;
        // Only an installed layout has a shipped settings file, in its data folder; a game folder
        // gets an empty path.
        const std::string shipped =
            c.layout == FileLayout::Installed ? std::string(c.dataFolder) + "/settings.conf" : "";
        EXPECT_EQ(locations.defaultSettingsPath, shipped) << c.name;
    }
}

TEST(FileLocations, PlayerDataFolderFollowsTheXdgRule) {
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        const char* folder;
    };
    // An empty or relative XDG_DATA_HOME falls back to HOME/.local/share. HOME must itself be
    // absolute, and a trailing slash on XDG is not doubled.
    const Case cases[] = {
        {"XDG set", "/home/ann/data", "/home/ann", "/home/ann/data/corvalen"},
        {"XDG set, no HOME", "/data", std::nullopt, "/data/corvalen"},
        {"XDG with a trailing slash", "/data/", "/home/ann", "/data/corvalen"},
        {"XDG unset", std::nullopt, "/home/ann", "/home/ann/.local/share/corvalen"},
        {"empty XDG ignored", "", "/root", "/root/.local/share/corvalen"},
        {"relative XDG ignored", "data", "/home/ann", "/home/ann/.local/share/corvalen"},
        {"neither set", std::nullopt, std::nullopt, ""},
        {"relative HOME is no folder", std::nullopt, "ann", ""},
        {"empty HOME and relative XDG", "data", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playerDataFolder(c.xdgDataHome, c.home), c.folder) << c.name;
    }
}

TEST(FileLocations, PlayerDataFolderReadsTheEnvironment) {
    // Run in a child so that setenv and unsetenv change only the child's environment, leaving the
    // test process's own.
    const ChildOutcome outcome = runInChild([] {
        setenv("HOME", "/home/ann", 1);
        unsetenv("XDG_DATA_HOME");
        std::string seen = playerDataFolderFromEnvironment();
        setenv("XDG_DATA_HOME", "/data", 1);
        // Reads once before and once after setting XDG_DATA_HOME, so one run shows the HOME
        // fallback and then XDG taking over.
        return seen + "|" + playerDataFolderFromEnvironment();
    });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.report, "/home/ann/.local/share/corvalen|/data/corvalen");
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A scratch prefix with a shipped settings.conf and a scratch config folder, removed afterwards.
class InstalledSettings : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/corvalen-locations-XXXXXX";
        // mkdtemp makes a unique folder by filling in the X's of name, which dies with SetUp, so
        // root keeps its own copy of the path.
        root = mkdtemp(name);
        std::filesystem::create_directories(root / "share");
        std::ofstream(root / "share" / "settings.conf") << "width=640\nheight=480\n";
        locations.layout = FileLayout::Installed;
        locations.dataFolder = (root / "share").string();
        locations.defaultSettingsPath = (root / "share" / "settings.conf").string();
        // The config folder is not created here, so each test decides whether the player's file
        // exists.
        locations.settingsPath = (root / "config" / "corvalen" / "settings.conf").string();
        // settings is the global the loaders write into, so it is reset before and after each
        // test.
        settings = Settings{};
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        settings = Settings{};
    }
    std::filesystem::path root;
    FileLocations locations;
    std::ostringstream warnings;
};

TEST_F(InstalledSettings, FirstStartCopiesTheShippedFile) {
    ASSERT_TRUE(loadInstalledSettings(locations, warnings));
    // On a first start the player's copy matches the shipped file byte for byte, and the settings
    // are read from it.
    EXPECT_EQ(readFile(locations.settingsPath), "width=640\nheight=480\n");
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(InstalledSettings, ThePlayersFileWinsAndIsKept) {
    std::filesystem::create_directories(root / "config" / "corvalen");
    std::ofstream(locations.settingsPath) << "width=1024\n";
    ASSERT_TRUE(loadInstalledSettings(locations, warnings));
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(settings.height, 600);  // the built-in default, not the shipped file's
    EXPECT_EQ(readFile(locations.settingsPath), "width=1024\n");
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(InstalledSettings, UncreatableOrMissingConfigFallsBackToTheShippedFileWithOneLine) {
    // A plain file named config makes creating the config folder fail.
    std::ofstream(root / "config") << "a file where the config folder should be\n";
    const std::string blockedPath = locations.settingsPath;
    // Tried with the blocked path and with no player path at all; both must load the shipped file
    // and warn in one line.
    for (const std::string& playerPath : {blockedPath, std::string()}) {
        settings = Settings{};
        warnings.str("");
        locations.settingsPath = playerPath;
        ASSERT_TRUE(loadInstalledSettings(locations, warnings)) << playerPath;
        EXPECT_EQ(settings.width, 640) << playerPath;
        const std::string text = warnings.str();
        EXPECT_NE(text.find("using the shipped settings"), std::string::npos) << text;
        // The only newline is the last character, so the warning is exactly one line.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
}

// A copy cut short by a full disk or by the game's end must not pass for the player's settings.
TEST_F(InstalledSettings, ACopyCutShortLeavesNoFileAndTheNextStartCopiesItWhole) {
    std::string shipped = "width=640\n";
    // About 2000 note lines make the file tens of kilobytes, far past the 4096 byte limit below,
    // so the copy cannot finish. height is on the last line, so reading 480 shows the shipped file
    // was read whole.
    for (int line = 0; line < 2000; ++line) {
        shipped += "# a note on the settings, line " + std::to_string(line) + "\n";
    }
    shipped += "height=480\n";
    std::ofstream(locations.defaultSettingsPath) << shipped;
    struct Case {
        const char* name;
        bool survivesTheLimit;  // the write fails, or the limit's signal ends the game as a crash would
    };
    // Disk full ignores SIGXFSZ, so the write fails with EFBIG and the child goes on. Crash keeps
    // the signal's default action, which ends the child.
    for (const Case& c : {Case{"disk full", true}, Case{"crash", false}}) {
        SCOPED_TRACE(c.name);
        // Removed so each case starts as a first start.
        std::filesystem::remove_all(root / "config");
        const ChildOutcome cutShort = runInChild([&] {
            if (c.survivesTheLimit) {
                signal(SIGXFSZ, SIG_IGN);
            }
            // The limit is set in the child only: no file it writes may grow past 4096 bytes.
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool loaded = loadInstalledSettings(locations, warnings);
            // The child's warnings and settings are its own copies, so they come back through the
            // report.
            return warnings.str() + (loaded && settings.height == 480 ? "shipped settings read" : "");
        });
        EXPECT_EQ(cutShort.exited, c.survivesTheLimit) << "signal " << cutShort.signal;
        if (c.survivesTheLimit) {
            // Expected: the warning line carrying strerror(EFBIG), then the marker showing the
            // shipped file was still read.
            EXPECT_EQ(cutShort.report, "corvalen: using the shipped settings, cannot write '" +
                                           locations.settingsPath + "': " + std::strerror(EFBIG) +
                                           "\nshipped settings read");
        }
        // In either case no partial file may be left at the player's path.
        EXPECT_FALSE(std::filesystem::exists(locations.settingsPath));

        // The next start, back in the parent and with no limit, must copy the whole file and warn
        // about nothing.
        settings = Settings{};
        ASSERT_TRUE(loadInstalledSettings(locations, warnings));
        const std::string copied = readFile(locations.settingsPath);
        EXPECT_EQ(copied.size(), shipped.size());
        EXPECT_TRUE(copied == shipped);
        EXPECT_EQ(settings.height, 480);
        EXPECT_EQ(warnings.str(), "");
    }
}

TEST_F(InstalledSettings, NoShippedFileAndNoPlayersFileFails) {
    std::filesystem::remove(locations.defaultSettingsPath);
    // With nothing to read in either place the load fails, and no empty player file is made.
    EXPECT_FALSE(loadInstalledSettings(locations, warnings));
    EXPECT_FALSE(std::filesystem::exists(locations.settingsPath));
}

// The whole start-up from a scratch game folder or prefix, with the working directory put back:
// which file it reads and where changed settings will be saved.
class StartupSettings : public ::testing::Test {
protected:
    // A game folder whose settings.conf has width 1000, a prefix whose shipped file has width 640,
    // and a plain file named blocked; the width read tells which file was used.
    void SetUp() override {
        char name[] = "/tmp/corvalen-startup-XXXXXX";
        root = mkdtemp(name);
        // Saved so TearDown can restore the working directory that start changes.
        startFolder = std::filesystem::current_path();
        std::filesystem::create_directories(root / "game");
        std::ofstream(root / "game" / "settings.conf") << "width=1000\n";
        std::filesystem::create_directories(root / "prefix" / "bin");
        std::filesystem::create_directories(root / "prefix" / "share" / "corvalen");
        std::ofstream(root / "prefix" / "share" / "corvalen" / "settings.conf") << "width=640\n";
        std::ofstream(root / "blocked") << "a file where the config folder should be\n";
    }
    void TearDown() override {
        // The working directory is restored before root is removed, since it may lie inside root.
        std::filesystem::current_path(startFolder);
        std::filesystem::remove_all(root);
        settings = Settings{};
    }

    // Starts from the game folder as working directory, as `make run` does.
    bool start(const std::string& executable, const std::optional<std::string>& xdgConfigHome,
               const std::optional<std::string>& home) {
        std::filesystem::current_path(root / "game");
        settings = Settings{};
        warnings.str("");
        LocationInputs inputs;
        inputs.executablePath = (root / executable).string();
        // Unlike the table test, isFolder here asks the real disk.
        inputs.isFolder = [](const std::string& path) { return std::filesystem::is_directory(path); };
        inputs.xdgConfigHome = xdgConfigHome;
        inputs.home = home;
        return loadStartupSettings(inputs, warnings);
    }
    std::string under(const std::string& relative) const { return (root / relative).string(); }

    std::filesystem::path root;
    std::filesystem::path startFolder;
    std::ostringstream warnings;
};

TEST_F(StartupSettings, ChangedSettingsGoWhereThePlayersSettingsBelong) {
    struct Case {
        const char* name;
        const char* executable;
        std::optional<std::string> xdgConfigHome;
        std::optional<std::string> home;
        std::string savePath;
        int width;  // tells which file was read
        bool warned;
    };
    // In the game folder the save path is the relative settings.conf, which names root/game's file
    // because start makes that the working directory. A blocked player's file still keeps its path
    // but warns, while no config folder gives an empty save path.
    const Case cases[] = {
        {"game folder", "game/corvalen", under("config"), under("home"), "settings.conf", 1000, false},
        {"installed", "prefix/bin/corvalen", under("config"), under("home"),
         under("config/corvalen/settings.conf"), 640, false},
        {"installed, no XDG_CONFIG_HOME", "prefix/bin/corvalen", std::nullopt, under("home"),
         under("home/.config/corvalen/settings.conf"), 640, false},
        {"installed, the player's file cannot be made", "prefix/bin/corvalen", under("blocked"),
         under("home"), under("blocked/corvalen/settings.conf"), 640, true},
        {"installed, no config folder at all", "prefix/bin/corvalen", std::nullopt, std::nullopt, "", 640,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(start(c.executable, c.xdgConfigHome, c.home));
        EXPECT_EQ(settingsSavePath(), c.savePath);
        // Kept for the screenshots' folder.
        EXPECT_EQ(startupLayout(), std::string(c.executable) == "game/corvalen" ? FileLayout::GameFolder
                                                                                : FileLayout::Installed);
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(warnings.str().empty(), !c.warned) << warnings.str();
    }
}

TEST_F(StartupSettings, SavingTriesAgainWhereTheStartCouldNotMakeTheFile) {
    // XDG_CONFIG_HOME points at the plain file blocked, so no player's file can be made there, yet
    // the save path stays under it.
    ASSERT_TRUE(start("prefix/bin/corvalen", under("blocked"), std::nullopt));
    settings.width = 1280;
    // Saving reads the file first, and a path that runs through a plain file gives ENOTDIR.
    EXPECT_EQ(saveChangedSettings(settingsSavePath(), {SettingId::Width}, settings),
              "cannot read '" + settingsSavePath() + "': " + std::strerror(ENOTDIR));

    // Once blocked is gone, saving makes the missing folders and writes the changed width alone.
    std::filesystem::remove(root / "blocked");
    EXPECT_EQ(saveChangedSettings(settingsSavePath(), {SettingId::Width}, settings), "");
    EXPECT_EQ(readFile(under("blocked/corvalen/settings.conf")), "width=1280\n");
}

}  // namespace
