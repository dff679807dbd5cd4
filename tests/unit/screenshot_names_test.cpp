// Where screenshots go and what they are called: the folder by the start-up layout, the name by
// the local date and time with a count added so none is overwritten.
#include "core/ScreenshotNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Each case pairs a start-up layout and a player data folder with the folder expected back: the
// game-folder layout gives the relative "screenshots" whatever the data folder is. The installed
// layout appends "screenshots" to the data folder, adding a slash only when the folder has none,
// and an empty data folder gives an empty result.
struct FolderCase {
    FileLayout layout;
    const char* playerDataFolder;
    const char* folder;
};

TEST(ScreenshotNames, TheFolderFollowsTheLayout) {
    const FolderCase cases[] = {
        {FileLayout::GameFolder, "", "screenshots"},
        {FileLayout::GameFolder, "/home/ann/.local/share/corvalen", "screenshots"},
        {FileLayout::Installed, "/home/ann/.local/share/corvalen",
         "/home/ann/.local/share/corvalen/screenshots"},
        {FileLayout::Installed, "/data/corvalen/", "/data/corvalen/screenshots"},
        {FileLayout::Installed, "", ""},
    };
    for (const FolderCase& c : cases) {
        // The data folder goes into the failure message so a failing row can be told apart, since
        // several rows share a layout.
        EXPECT_EQ(screenshotFolder(c.layout, c.playerDataFolder), c.folder) << c.playerDataFolder;
    }
}

// Builds a std::tm the way the C library stores it: tm_year counts from 1900 and tm_mon from 0, so
// localTime(2024, 3, 7, 9, 5, 2) sets tm_year 124 and tm_mon 2. Fields not set here stay zero from
// value-initialisation.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

struct NameCase {
    const char* name;
    const char* folder;
    std::tm time;
    std::set<std::string> taken;
    const char* path;
};

TEST(ScreenshotNames, TheNameIsTheLocalTimeWithACountWhenTaken) {
    const NameCase cases[] = {
        {"game folder",
         "screenshots",
         localTime(2024, 3, 7, 9, 5, 2),
         {},
         "screenshots/corvalen-2024-03-07_09-05-02.png"},
        {"installed",
         "/home/ann/.local/share/corvalen/screenshots",
         localTime(1999, 12, 31, 23, 59, 59),
         {},
         "/home/ann/.local/share/corvalen/screenshots/corvalen-1999-12-31_23-59-59.png"},
        {"a leap second", "s", localTime(2016, 12, 31, 23, 59, 60), {}, "s/corvalen-2016-12-31_23-59-60.png"},
        {"taken once",
         "s",
         localTime(2024, 10, 1, 12, 0, 0),
         {"s/corvalen-2024-10-01_12-00-00.png"},
         "s/corvalen-2024-10-01_12-00-00-2.png"},
        {"taken twice",
         "s",
         localTime(2024, 10, 1, 12, 0, 0),
         {"s/corvalen-2024-10-01_12-00-00.png", "s/corvalen-2024-10-01_12-00-00-2.png"},
         "s/corvalen-2024-10-01_12-00-00-3.png"},
        {"a gap is filled first",
         "s",
         localTime(2024, 10, 1, 12, 0, 0),
         {"s/corvalen-2024-10-01_12-00-00.png", "s/corvalen-2024-10-01_12-00-00-3.png"},
         "s/corvalen-2024-10-01_12-00-00-2.png"},
        {"another second's name does not count",
         "s",
         localTime(2024, 10, 1, 12, 0, 1),
         {"s/corvalen-2024-10-01_12-00-00.png"},
         "s/corvalen-2024-10-01_12-00-01.png"},
    };
    for (const NameCase& c : cases) {
        // The predicate reports a path as taken only when it is in the case's set, so the name
        // search runs against a fake list of existing files.
        const auto taken = [&](const std::string& path) { return c.taken.count(path) > 0; };
        EXPECT_EQ(freeScreenshotPath(c.folder, c.time, taken), c.path) << c.name;
    }
}

TEST(ScreenshotNames, NoNameWhenEveryCountIsTaken) {
    int asked = 0;
    // Every name is reported taken and each question is counted, so the search can never succeed
    // and the count shows how many candidates it tries.
    const auto everyName = [&](const std::string&) {
        ++asked;
        return true;
    };
    EXPECT_EQ(freeScreenshotPath("s", localTime(2024, 1, 1, 0, 0, 0), everyName), "");
    // The search asks about exactly maxScreenshotsPerSecond names before giving up with an empty
    // path, no more and no fewer.
    EXPECT_EQ(asked, maxScreenshotsPerSecond);
}

}  // namespace
