// The records file on disk: a missing file starts empty, a file that is no records file is moved
// aside byte for byte under a name of its own and never overwritten, a data folder the game cannot
// make or write turns records off with one line, and saving writes the whole file.
#include "core/RecordsStore.h"

#include "ScratchFolder.h"
#include "child_process_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// 2025-01-02 03:04:05 UTC; the loads that move a file aside run with TZ=UTC.
constexpr std::time_t loadTime = 1735787045;
// Must equal loadTime written as date and time in UTC, which is why the loads that move a file
// aside set TZ=UTC in the child first.
constexpr char brokenSuffix[] = ".broken-20250102-030405";
// Level keys for LevelFinish.level 1 and 2 and the key for the whole run; level 1 maps to
// levelSeconds[0] and the key "level1".
const RunKeys stationKeys{{"level1", "level2"}, "run"};

class RecordsStoreTest : public ::testing::Test {
protected:
    // Each test gets its own scratch tree, so folder and path are made fresh under it and start
    // absent.
    void SetUp() override {
        folder = (root / "data" / "corvalen").string();
        path = folder + "/records.txt";
    }
    // A test may leave the data folder closed; the scratch folder's removal must get into it.
    void TearDown() override {
        // The error is swallowed because many tests never make the folder, and a teardown that
        // threw would hide the real result.
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    // Loads in a child with the zone set and, when asked, root given up; returns the message, and
    // whether records are on and the bests, as one text.
    std::string loadInChild(bool asOrdinaryUser) const {
        // setenv, tzset and dropping root all change the whole process, so they run in a child and
        // the test process stays as it was.
        const ChildOutcome outcome = runInChild([&] {
            setenv("TZ", "UTC", 1);
            tzset();
            // An empty string means root was given up (or never held); otherwise the reason
            // becomes the report and fails the comparison.
            const std::string notDropped = asOrdinaryUser ? dropRootPrivileges() : "";
            if (!notDropped.empty()) {
                return notDropped;
            }
            const RecordsLoad load = loadRecords(folder, loadTime);
            const auto time = [](const std::optional<double>& seconds) {
                return seconds ? std::to_string(*seconds) : std::string("-");
            };
            // Report form "message|on or off, best of level 1, best of the run", "-" for a missing
            // time, e.g. "...; starting afresh|on - -".
            return load.message + "|" + (load.store.on() ? "on" : "off") + " " +
                   time(load.store.best.levelSeconds[0]) + " " + time(load.store.best.runSeconds);
        });
        // A child that crashes yields a report no case expects, so it shows up as a failure with
        // the signal number.
        return outcome.exited ? outcome.report
                              : "the child ended by signal " + std::to_string(outcome.signal);
    }

    ScratchFolder scratch{"records"};
    const fs::path& root = scratch.path();
    std::string folder;
    std::string path;
};

// Loading makes the folder but writes no file, so the folder stays empty until something is saved.
TEST_F(RecordsStoreTest, NoFileYetMakesTheFolderAndStartsEmpty) {
    const RecordsLoad load = loadRecords(folder, loadTime);
    EXPECT_EQ(load.message, "");
    EXPECT_EQ(load.store.path, path);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(load.store.best.levelSeconds[0] || load.store.best.levelSeconds[1] ||
                 load.store.best.runSeconds);
    EXPECT_TRUE(namesIn(folder).empty());
}

TEST_F(RecordsStoreTest, ABestIsSavedWholeAndReadBackWithTheLinesTheGameDoesNotKnow) {
    fs::create_directories(folder);
    // The level1Player line is unknown to the game; the test checks it survives each save in
    // place.
    writeWholeFile(path, "version=2\nlevel1=90\nlevel1Player=ann\n");
    RecordsLoad load = loadRecords(folder, loadTime);
    ASSERT_EQ(load.message, "");
    ASSERT_EQ(load.store.best.levelSeconds[0], 90.0);

    LevelFinish finish;
    finish.level = 1;
    finish.runLevels = 2;
    finish.levelTime = {83.412, true};
    RunNews news;
    EXPECT_EQ(writeRecordsSave(recordLevelFinish(load.store, finish, stationKeys, news)), "");
    EXPECT_TRUE(news.levels[0].newBest);
    EXPECT_EQ(news.levels[0].previousBest, 90.0);
    // The better 83.412 replaces 90 on its own line, written with three decimals, and the unknown
    // line stays where it was.
    EXPECT_EQ(readWholeFile(path), "version=2\nlevel1=83.412\nlevel1Player=ann\n");

    finish.level = 2;
    finish.levelTime = {95.12, true};
    finish.runTime = {178.532, true};
    // Finishing level 2 of a two-level run adds both the level time (95.12 written as 95.120) and
    // the run time under "run", at the end of the file.
    EXPECT_EQ(writeRecordsSave(recordLevelFinish(load.store, finish, stationKeys, news)), "");
    EXPECT_EQ(readWholeFile(path),
              "version=2\nlevel1=83.412\nlevel1Player=ann\nlevel2=95.120\nrun=178.532\n");
    // Only the records file is left, with no temporary or moved-aside file beside it.
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"records.txt"});

    const RecordsLoad again = loadRecords(folder, loadTime);
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store.best.runSeconds, 178.532);
}

TEST_F(RecordsStoreTest, ALevelPlayedAloneIsSavedUnderItsIdAndTheShippedBestsStay) {
    fs::create_directories(folder);
    const std::string before = "version=1\nlevel1=90.000\nrun=200.000\nlevel1Player=ann\n";
    writeWholeFile(path, before);
    RecordsLoad load = loadRecords(folder, loadTime);
    ASSERT_EQ(load.message, "");

    SingleLevelNews news;
    // A time for a level id that the station keys already use is refused with a reason, not
    // counted as a new best, and leaves the bytes untouched.
    EXPECT_EQ(writeRecordsSave(recordSingleLevelFinish(load.store, "level1", {10.0, true}, news)), "");
    EXPECT_EQ(news.notKept, "Best time not kept: the level id 'level1' is the game's own");
    EXPECT_EQ(news.time.seconds, 10.0);
    EXPECT_FALSE(news.time.newBest);
    EXPECT_EQ(readWholeFile(path), before);

    EXPECT_EQ(writeRecordsSave(recordSingleLevelFinish(load.store, "deep", {61.25, true}, news)), "");
    EXPECT_EQ(news.notKept, "");
    EXPECT_TRUE(news.time.newBest);
    // A time for an id of its own is a new best and is appended as "deep=61.250".
    EXPECT_EQ(readWholeFile(path), before + "deep=61.250\n");

    const RecordsLoad again = loadRecords(folder, loadTime);
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.store.best.levelSeconds[0], 90.0);
    EXPECT_FALSE(again.store.best.levelSeconds[1]);
    EXPECT_EQ(again.store.best.runSeconds, 200.0);
    // On load, the id's time goes into levelIdSeconds, while the shipped bests keep the values the
    // file held.
    EXPECT_EQ(again.store.best.levelIdSeconds, (std::map<std::string, double>{{"deep", 61.25}}));
}

// The file as the last version of the game left it: its lines stay byte for byte through saves of
// this one, which only set the lines of the times that got better and add those of other sets.
TEST_F(RecordsStoreTest, TheLastRoundsFileIsKeptByteForByteWhereNothingChanged) {
    fs::create_directories(folder);
    const std::string lastRounds =
        "# Corvalen best times in seconds; the game rewrites this file\nversion=1\nlevel1=83.412\n"
        "level2=95.120\nrun=178.532\ndeep=61.250\n# mine\nghost.name=a b=c\n";
    writeWholeFile(path, lastRounds);
    RecordsLoad load = loadRecords(folder, loadTime);
    ASSERT_EQ(load.message, "");

    // A save of an unchanged store writes back the very bytes read, comments and the odd
    // "ghost.name=a b=c" line included.
    EXPECT_EQ(saveRecords(load.store), "");
    EXPECT_EQ(readWholeFile(path), lastRounds);

    LevelFinish slower;
    slower.level = 1;
    slower.runLevels = 2;
    slower.levelTime = {90.0, true};
    RunNews news;
    // 90.0 is slower than the stored 83.412, so nothing is due and no save happens.
    EXPECT_FALSE(recordLevelFinish(load.store, slower, stationKeys, news).due());
    EXPECT_EQ(readWholeFile(path), lastRounds);

    const RunKeys outerKeys{{"outer.dock", "outer.fans", "outer.gauntlet"}, "outer.run"};
    LevelFinish dock;
    dock.level = 1;
    dock.runLevels = 3;
    dock.levelTime = {40.125, true};
    // With a different set of keys, the first level's time lands under that set's own key,
    // appended at the end.
    EXPECT_EQ(writeRecordsSave(recordLevelFinish(load.store, dock, outerKeys, news)), "");
    EXPECT_EQ(readWholeFile(path), lastRounds + "outer.dock=40.125\n");
    SingleLevelNews chosen;
    EXPECT_EQ(writeRecordsSave(recordChosenLevelFinish(load.store, "level2", {90.5, true}, chosen)), "");
    EXPECT_TRUE(chosen.time.newBest);
    std::string expected = lastRounds + "outer.dock=40.125\n";
    // "level2=95.120" is 13 characters; only that line changes, to the better 90.500.
    expected.replace(expected.find("level2=95.120"), 13, "level2=90.500");
    EXPECT_EQ(readWholeFile(path), expected);
    // The set key read back lands in setSeconds, and it is the only entry there.
    EXPECT_EQ(loadRecords(folder, loadTime).store.best.setSeconds,
              (std::map<std::string, double>{{"outer.dock", 40.125}}));
}

// Two starts of the game at once, each with the file as it read it: the second save takes the
// first's better times from the disk rather than writing its own over them.
TEST_F(RecordsStoreTest, TwoStoresSavingInTurnKeepTheBetterTimeOfEachKeyAndEveryLine) {
    fs::create_directories(folder);
    writeWholeFile(path, "version=1\nlevel1=90.000\nouter.dock=60.000\n");
    RecordsLoad first = loadRecords(folder, loadTime);
    RecordsLoad second = loadRecords(folder, loadTime);
    ASSERT_EQ(first.message, "");
    ASSERT_EQ(second.message, "");
    // A line of a later version, written by hand after both read the file.
    writeWholeFile(path, readWholeFile(path) + "level1Player=ann\n");

    SingleLevelNews news;
    EXPECT_EQ(writeRecordsSave(recordChosenLevelFinish(first.store, "level1", {80.0, true}, news)), "");
    EXPECT_EQ(writeRecordsSave(recordChosenLevelFinish(first.store, "outer.dock", {50.0, true}, news)), "");
    // The disk already holds 80 from the first store, so the second's 85 does not replace it; the
    // next save's 45 does beat 50, and outer.fans is new and is appended last.
    EXPECT_EQ(writeRecordsSave(recordChosenLevelFinish(second.store, "level1", {85.0, true}, news)), "");
    EXPECT_EQ(writeRecordsSave(recordChosenLevelFinish(second.store, "outer.dock", {45.0, true}, news)), "");
    EXPECT_EQ(writeRecordsSave(recordChosenLevelFinish(second.store, "outer.fans", {70.0, true}, news)), "");

    EXPECT_EQ(readWholeFile(path),
              "version=1\nlevel1=80.000\nouter.dock=45.000\nlevel1Player=ann\nouter.fans=70.000\n");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"records.txt"});
}

// The careful way with a file that stopped reading since the start: it is left for the next start
// to move aside, and the save says why it did not write.
TEST_F(RecordsStoreTest, AFileBrokenSinceTheStartIsLeftAsItIsAndTheSaveFails) {
    fs::create_directories(folder);
    writeWholeFile(path, "version=1\nlevel1=90.000\n");
    RecordsLoad load = loadRecords(folder, loadTime);
    ASSERT_EQ(load.message, "");
    const std::string broken = "version=1\nlevel1=fast\n";
    writeWholeFile(path, broken);

    // The save reads the file again before writing; finding it unreadable, it returns the reason
    // and does not touch the file.
    SingleLevelNews news;
    EXPECT_EQ(writeRecordsSave(recordChosenLevelFinish(load.store, "level1", {80.0, true}, news)),
              "'" + path +
                  "' changed on disk and is unreadable (line 2: level1 is not a time in seconds); left "
                  "as it is");
    EXPECT_EQ(readWholeFile(path), broken);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"records.txt"});
    // The new best holds for this start.
    EXPECT_EQ(load.store.best.levelSeconds[0], 80.0);
}

TEST_F(RecordsStoreTest, ABrokenFileIsMovedAsideByteForByteAndTheTimesStartAfresh) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* why;
    };
    // Builds a case maker that writes the given bytes as the records file.
    const auto file = [](std::string content) {
        return [content](const std::string& path) { writeWholeFile(path, content); };
    };
    const Case cases[] = {
        {"empty", file(""), "the file is empty"},
        {"garbage", file(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)), "line 1 is not key=value"},
        {"truncated", file("version=1\nlevel1=83.4"), "the last line is cut short"},
        {"a bad number", file("version=1\nlevel1=83,4\n"), "line 2: level1 is not a time in seconds"},
        {"no version", file("level1=83.4\n"), "no version line"},
        {"a folder in its place",
         [](const std::string& path) {
             fs::create_directory(path);
             writeWholeFile(path + "/keep", "kept\n");
         },
         "not a regular file"},
        {"a link to nowhere", [](const std::string& path) { fs::create_symlink("gone.txt", path); },
         "No such file or directory"},
    };
    // Each case gets a new, empty folder, so the moved-aside name is always the plain suffix and
    // never a numbered one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(path);
        // Only a regular file has bytes to compare; a folder or a link is checked by what it holds
        // or names.
        const std::string before = fs::is_regular_file(path) ? readWholeFile(path) : "";
        const std::string moved = path + brokenSuffix;

        // Records stay on with no bests: the unreadable file costs only its times.
        EXPECT_EQ(loadInChild(false), std::string("Best times unreadable (") + c.why + "), kept as '" +
                                          moved + "'; starting afresh|on - -");

        // symlink_status sees a dangling link too, so this proves the link itself was moved rather
        // than left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        // The thing moved keeps its kind: a folder keeps its contents, a link keeps its target, a
        // file keeps its bytes.
        if (fs::is_directory(moved)) {
            EXPECT_EQ(readWholeFile(moved + "/keep"), "kept\n");
        } else if (fs::is_symlink(moved)) {
            EXPECT_EQ(fs::read_symlink(moved), "gone.txt");
        } else {
            const std::string after = readWholeFile(moved);
            EXPECT_EQ(after.size(), before.size());
            EXPECT_TRUE(after == before);
        }
    }
}

// Each load finds the earlier moved files already present and takes the next free name, -2 then
// -3, leaving the earlier ones untouched.
TEST_F(RecordsStoreTest, EachBrokenFileGetsANameOfItsOwn) {
    fs::create_directories(folder);
    const std::string firstMoved = path + brokenSuffix;
    for (const std::string& suffix :
         {std::string(brokenSuffix), std::string(brokenSuffix) + "-2", std::string(brokenSuffix) + "-3"}) {
        writeWholeFile(path, "garbage " + suffix + "\n");
        EXPECT_EQ(loadInChild(false), "Best times unreadable (line 1 is not key=value), kept as '" + path +
                                          suffix + "'; starting afresh|on - -");
        EXPECT_EQ(readWholeFile(path + suffix), "garbage " + suffix + "\n");
    }
    EXPECT_EQ(readWholeFile(firstMoved), std::string("garbage ") + brokenSuffix + "\n");
    // Three names: the three moved files and no records.txt, since each load moved the file it
    // found.
    EXPECT_EQ(namesIn(folder).size(), 3u);
}

TEST_F(RecordsStoreTest, AFolderTheGameCannotMakeOrWriteTurnsRecordsOff) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool asOrdinaryUser;
        std::string report;
    };
    // Read and enter for all, but no write bits.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const Case cases[] = {
        {"a file in the data folder's place",
         [&] {
             fs::create_directories(root / "data");
             writeWholeFile(folder, "not a folder\n");
         },
         false, "Best times are off: cannot create '" + folder + "': Not a directory|off - -"},
        {"a parent the player may not write",
         [&] {
             fs::create_directories(root / "data");
             fs::permissions(root / "data", readOnly);
         },
         true, "Best times are off: cannot create '" + folder + "': Permission denied|off - -"},
        {"a data folder the player may not write, with a broken file that stays",
         [&] {
             fs::create_directories(folder);
             writeWholeFile(path, "garbage\n");
             fs::permissions(folder, readOnly);
         },
         true, "Best times are off: cannot write in '" + folder + "': Permission denied|off - -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // An earlier case may have left these read-only, so write access is restored before the
        // tree is removed and remade.
        fs::permissions(root / "data", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root / "data");
        c.prepare();
        const std::set<std::string> namesBefore =
            fs::is_directory(folder) ? namesIn(folder) : std::set<std::string>{};
        // The permission cases give up root first, since root would be allowed to write despite
        // the mode bits.
        EXPECT_EQ(loadInChild(c.asOrdinaryUser), c.report);
        // Whatever the failure, loading neither creates nor moves anything in the folder.
        EXPECT_EQ(fs::is_directory(folder) ? namesIn(folder) : std::set<std::string>{}, namesBefore);
    }
    // The last case leaves its unreadable file in place, because a folder that cannot be written
    // turns records off before anything is moved.
    EXPECT_EQ(readWholeFile(path), "garbage\n");
}

TEST_F(RecordsStoreTest, NoDataFolderTurnsRecordsOffAndNothingIsSaved) {
    // An empty folder name stands for a missing data folder; records turn off with the message
    // naming the variables looked at.
    RecordsLoad load = loadRecords("", loadTime);
    EXPECT_EQ(load.message, "Best times are off: neither XDG_DATA_HOME nor HOME names an absolute folder");
    EXPECT_FALSE(load.store.on());
    LevelFinish finish;
    finish.level = 1;
    finish.runLevels = 2;
    finish.levelTime = {83.412, true};
    RunNews news;
    EXPECT_EQ(writeRecordsSave(recordLevelFinish(load.store, finish, stationKeys, news)), "");
    EXPECT_EQ(news.levels[0].seconds, 83.412);
    // With records off, the finish still reports its seconds but is never a new best, and no save
    // touches the disk.
    EXPECT_FALSE(news.levels[0].newBest);
    EXPECT_EQ(saveRecords(load.store), "");
    EXPECT_FALSE(fs::exists(root / "data"));
}

TEST_F(RecordsStoreTest, SavingMakesAFolderRemovedSinceTheStartAndSaysWhyWhenItCannot) {
    RecordsLoad load = loadRecords(folder, loadTime);
    ASSERT_EQ(load.message, "");
    load.store.best.levelSeconds[0] = 83.412;

    // The folder is gone by save time; the save makes it again and writes the comment header, a
    // version line and the best.
    fs::remove_all(root / "data");
    EXPECT_EQ(saveRecords(load.store), "");
    EXPECT_EQ(readWholeFile(path),
              "# Corvalen best times in seconds; the game rewrites this file\nversion=1\nlevel1=83.412\n");

    // No write bit on the folder, so an ordinary user cannot create the file there; the child
    // drops root so the mode bits apply.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    load.store.best.levelSeconds[0] = 80.0;
    const ChildOutcome outcome = runInChild([&] {
        const std::string notDropped = dropRootPrivileges();
        return notDropped.empty() ? saveRecords(load.store) : notDropped;
    });
    EXPECT_EQ(outcome.report, "cannot create '" + path + "': Permission denied");
    // The failed save leaves the previous file's bytes as they were.
    EXPECT_EQ(readWholeFile(path),
              "# Corvalen best times in seconds; the game rewrites this file\nversion=1\nlevel1=83.412\n");
}

}  // namespace
