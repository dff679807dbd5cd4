/*
 * Checks that FileWatch reports a save at the first full poll after it, and only once, whether the
 * file was rewritten, renamed over, removed or recreated. It also checks that a file nobody
 * touches, or one that never existed, never reports. Each call to changed is given elapsed
 * seconds, so two calls of half a poll make up one poll.
 */
#include "core/FileWatch.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Seconds between polls; the tests step time by half of this so a save lands between two checks.
constexpr double poll = 0.25;

TEST(FileWatch, SeesEachKindOfSaveAtTheNextPollOnly) {
    ScratchFolder folder("file-watch");
    const std::filesystem::path level = folder.path() / "deep.toml";
    writeWholeFile(level, "format = 1\n");
    FileWatch watch(level.string(), poll);

    const std::pair<const char*, std::function<void()>> saves[] = {
        {"written in place", [&] { writeWholeFile(level, "format = 1\nid = \"deep\"\n"); }},
        {"renamed over",
         [&] {
             // A new file renamed over the old replaces it instead of rewriting it, so the watch
             // must notice more than a write to the same file.
             writeWholeFile(folder.path() / "deep.toml.new", "format = 1\n");
             std::filesystem::rename(folder.path() / "deep.toml.new", level);
         }},
        {"removed", [&] { std::filesystem::remove(level); }},
        {"back again", [&] { writeWholeFile(level, "format = 1\n"); }},
    };
    for (const auto& [kind, save] : saves) {
        save();
        // Only half a poll has passed since the last check, so the save must not show yet.
        EXPECT_FALSE(watch.changed(poll / 2)) << kind << ": before the poll";
        EXPECT_TRUE(watch.changed(poll / 2)) << kind;
        // A whole poll with no new save: the change was already reported and must not be reported
        // again.
        EXPECT_FALSE(watch.changed(poll)) << kind << ": seen once";
    }
}

TEST(FileWatch, AnUntouchedFileNeverCounts) {
    ScratchFolder folder("file-watch");
    writeWholeFile(folder.path() / "deep.toml", "format = 1\n");
    FileWatch watch((folder.path() / "deep.toml").string(), poll);
    // A file that is never created: its absence is the state it started in, so it never counts as
    // a change.
    FileWatch missing((folder.path() / "gone.toml").string(), poll);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(watch.changed(poll));
        EXPECT_FALSE(missing.changed(poll));
    }
}

}  // namespace
