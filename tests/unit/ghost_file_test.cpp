// The ghost file: what is written reads back the same, and every way a file can be wrong is refused
// with a reason and leaves the run untouched; on disk a broken file is moved aside, a ghost of
// another level or version is told apart, a write lands whole, and only stale leftovers are swept.
#include "core/GhostFile.h"

#include "ScratchFolder.h"
#include "child_process_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds a run whose samples are 0.04 s apart and change in every field: the eye moves on x and z,
// the roll grows by 45° a sample and the flashlight is on for even indices. A field written or
// read in the wrong place therefore shows as a mismatch.
GhostRun sampleRun(size_t samples = 3) {
    GhostRun run;
    run.levelId = "level1";
    run.levelHash = 0x0123456789abcdefull;
    run.levelSeconds = 41.25;
    run.doorSeconds = {1.0f, 39.5f};
    for (size_t i = 0; i < samples; ++i) {
        GhostSample sample;
        sample.levelSeconds = static_cast<float>(i) * 0.04f;
        sample.eye = {0.5f * static_cast<float>(i), -7.55f, -5.9f + static_cast<float>(i)};
        sample.yawDegrees = 180.0f;
        sample.pitchDegrees = -3.0f;
        sample.rollDegrees = 45.0f * static_cast<float>(i);
        sample.flashlightOn = i % 2 == 0;
        run.samples.push_back(sample);
    }
    return run;
}

// The byte offsets of the fields after the magic word and the id "level1".
constexpr size_t versionAt = 8;
constexpr size_t hashAt = 8 + 4 + 2 + 6;
// The 8-byte hash comes before the 8-byte level time, and the level time comes before the door
// count.
constexpr size_t levelSecondsAt = hashAt + 8;
constexpr size_t doorCountAt = levelSecondsAt + 8;
// The door count's 4 bytes are followed by one 4-byte float per door, and sampleRun always records
// two doors.
constexpr size_t sampleCountAt = doorCountAt + 4 + 2 * 4;
constexpr size_t firstSampleAt = sampleCountAt + 4;

// Writes the value least significant byte first, over bytes that are already there, so `at + 4`
// must lie inside the string.
void putU32(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Copies the float's bits unchanged, so NaN and infinity reach the file exactly as given.
void putF32(std::string& bytes, size_t at, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(bytes, at, bits);
}

// Compares every field exactly, with no tolerance, because a round trip through the file must give
// back the same bits.
bool sameSamples(const GhostRun& a, const GhostRun& b) {
    if (a.samples.size() != b.samples.size()) {
        return false;
    }
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const GhostSample& x = a.samples[i];
        const GhostSample& y = b.samples[i];
        if (x.levelSeconds != y.levelSeconds || x.eye != y.eye || x.yawDegrees != y.yawDegrees ||
            x.pitchDegrees != y.pitchDegrees || x.rollDegrees != y.rollDegrees ||
            x.flashlightOn != y.flashlightOn) {
            return false;
        }
    }
    return true;
}

TEST(GhostFileTest, WhatIsWrittenReadsBackTheSame) {
    const GhostRun written = sampleRun();
    const std::string bytes = ghostFileBytes(written);
    // The file is the header followed by exactly three fixed-size samples, with no padding or
    // trailing bytes.
    EXPECT_EQ(bytes.size(), firstSampleAt + 3 * ghostSampleBytes);
    GhostRun read;
    ASSERT_EQ(parseGhostFile(bytes, read), "");
    EXPECT_EQ(read.levelId, written.levelId);
    EXPECT_EQ(read.levelHash, written.levelHash);
    EXPECT_EQ(read.levelSeconds, written.levelSeconds);
    EXPECT_EQ(read.doorSeconds, written.doorSeconds);
    EXPECT_TRUE(sameSamples(read, written));
}

TEST(GhostFileTest, AMinuteOfSamplesStaysUnder100KB) {
    // Builds one minute of samples at the recorder's rate.
    const GhostRun minute = sampleRun(static_cast<size_t>(ghostSamplesPerSecond * 60));
    EXPECT_LT(ghostFileBytes(minute).size(), 100u * 1024u);
}

TEST(GhostFileTest, BrokenBytesAreRefusedWithAReason) {
    const std::string good = ghostFileBytes(sampleRun());
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* reason;
    };
    // Each case changes a single thing in a good file, or builds bytes that never were a ghost,
    // and names the exact reason text expected back.
    const Case cases[] = {
        {"empty", [] { return std::string(); }, "cut short"},
        {"cut in the magic word", [&] { return good.substr(0, 4); }, "cut short"},
        {"cut in the header", [&] { return good.substr(0, hashAt + 3); }, "cut short"},
        {"cut in the samples", [&] { return good.substr(0, good.size() - 1); }, "cut short"},
        {"wrong magic", [&] { return "CVGHOSX\n" + good.substr(8); }, "no ghost file"},
        {"a text file", [] { return std::string("level1=83.412\n"); }, "no ghost file"},
        {"newer version",
         [&] {
             std::string b = good;
             // The reason quotes the version number read from the file.
             putU32(b, versionAt, ghostFormatVersion + 1);
             return b;
         },
         "written by a newer game (version 2)"},
        {"huge sample count",
         [&] {
             std::string b = good;
             // This count is refused as too many before it is checked against the bytes that
             // follow, so it gives its own reason and not "cut short".
             putU32(b, sampleCountAt, 0xFFFFFFFFu);
             return b;
         },
         "too many samples (4294967295)"},
        {"more samples than bytes",
         [&] {
             std::string b = good;
             // This count is small enough to pass the limit but asks for more samples than the
             // three the file holds.
             putU32(b, sampleCountAt, 1000);
             return b;
         },
         "cut short"},
        {"huge door count",
         [&] {
             std::string b = good;
             putU32(b, doorCountAt, 0x7FFFFFFFu);
             return b;
         },
         "too many doors"},
        {"NaN eye",
         [&] {
             std::string b = good;
             // Four bytes into a sample is the first eye coordinate, after the sample's 4-byte
             // time.
             putF32(b, firstSampleAt + 4, std::numeric_limits<float>::quiet_NaN());
             return b;
         },
         "a sample is not a number"},
        {"infinite roll",
         [&] {
             std::string b = good;
             // Byte 24 of a sample is the roll, after the time (4 bytes), the eye (12), the yaw
             // (4) and the pitch (4).
             putF32(b, firstSampleAt + 24, std::numeric_limits<float>::infinity());
             return b;
         },
         "a sample is not a number"},
        {"NaN level time",
         [&] {
             std::string b = good;
             const double nan = std::numeric_limits<double>::quiet_NaN();
             // The double is copied in the host's byte order rather than through putU32.
             std::memcpy(&b[levelSecondsAt], &nan, sizeof nan);
             return b;
         },
         "the level time is not a time"},
        {"time falling back",
         [&] {
             std::string b = good;
             // The second sample's time becomes 5.0 s, after the first at 0, but the third sample
             // at 0.08 s then comes earlier than 5.0.
             putF32(b, firstSampleAt + ghostSampleBytes, 5.0f);
             return b;
         },
         "the samples' times fall back"},
        {"unknown flags",
         [&] {
             std::string b = good;
             // The last byte of the first sample holds its flags.
             b[firstSampleAt + ghostSampleBytes - 1] = '\x03';
             return b;
         },
         "a sample has unknown flags"},
        {"bytes after the end", [&] { return good + "x"; }, "bytes after the last sample"},
    };
    // Every parse starts from a filled run with a marked id, so a refused file is shown to leave
    // the output as it was, not half overwritten.
    for (const Case& broken : cases) {
        GhostRun run = sampleRun(1);
        run.levelId = "untouched";
        EXPECT_EQ(parseGhostFile(broken.bytes(), run), broken.reason) << broken.name;
        EXPECT_EQ(run.levelId, "untouched") << broken.name;
    }
}

class GhostFileOnDiskTest : public testing::Test {
protected:
    // The path is made from the scratch root and the level's key, and the test below shows that
    // the "ghosts" folder and the ".ghost" ending are added by ghostFilePath.
    void SetUp() override { path = ghostFilePath(scratch.path().string(), "station.level1"); }

    ScratchFolder scratch{"ghosts"};
    std::string path;
};

TEST_F(GhostFileOnDiskTest, IsNamedByTheLevelsKeyInTheGhostsFolder) {
    EXPECT_EQ(path, (scratch.path() / "ghosts" / "station.level1.ghost").string());
    // An empty root gives an empty path, not a path relative to the working folder.
    EXPECT_EQ(ghostFilePath("", "level1"), "");
}

// 2025-01-02 03:04:05 UTC, as the records' tests move a file aside.
constexpr std::time_t loadTime = 1735787045;

// Loading is tried before any write, then against the right level, a different id and a hash one
// higher. A mismatch gives its own fit and no samples.
TEST_F(GhostFileOnDiskTest, EachFileIsWeighedAgainstTheLevel) {
    const GhostRun run = sampleRun();
    EXPECT_EQ(loadGhost(path, "level1", run.levelHash, loadTime).fit, GhostFit::Missing);
    ASSERT_EQ(writeGhost(path, run), "");
    const GhostLoad fits = loadGhost(path, "level1", run.levelHash, loadTime);
    EXPECT_EQ(fits.fit, GhostFit::Fits);
    EXPECT_EQ(fits.message, "");
    EXPECT_TRUE(sameSamples(fits.run, run));
    const GhostLoad otherLevel = loadGhost(path, "level2", run.levelHash, loadTime);
    EXPECT_EQ(otherLevel.fit, GhostFit::OtherLevel);
    EXPECT_TRUE(otherLevel.run.samples.empty());
    const GhostLoad otherVersion = loadGhost(path, "level1", run.levelHash + 1, loadTime);
    EXPECT_EQ(otherVersion.fit, GhostFit::OtherVersion);
    EXPECT_TRUE(otherVersion.run.samples.empty());
    // Neither is moved: the next finish replaces it.
    EXPECT_EQ(namesIn(fs::path(path).parent_path()), std::set<std::string>{"station.level1.ghost"});
}

// A ghosts folder that is a regular file: no ghost to weigh or move aside, and the write says why.
TEST_F(GhostFileOnDiskTest, AGhostsFolderThatIsAFileHoldsNoGhost) {
    // A regular file stands where the ghosts folder should be.
    writeWholeFile(fs::path(path).parent_path(), "not a folder");
    const GhostLoad load = loadGhost(path, "level1", sampleRun().levelHash, loadTime);
    EXPECT_EQ(load.fit, GhostFit::Missing);
    EXPECT_EQ(load.message, "");
    // The write reports the system's error text and leaves that file's content unchanged.
    EXPECT_NE(writeGhost(path, sampleRun()).find("Not a directory"), std::string::npos);
    EXPECT_EQ(readWholeFile(fs::path(path).parent_path()), "not a folder");
}

TEST_F(GhostFileOnDiskTest, AnUnreadableFileIsMovedAsideByteForByte) {
    // The moved-aside name is built from the load time in local time, so the time zone is forced
    // to UTC for the suffix below to be predictable.
    setenv("TZ", "UTC", 1);
    tzset();
    // Thirty bytes stop inside the level time, which starts at byte 28, so the parse fails with
    // "cut short".
    const std::string bytes = ghostFileBytes(sampleRun()).substr(0, 30);
    fs::create_directories(fs::path(path).parent_path());
    writeWholeFile(path, bytes);
    const GhostLoad load = loadGhost(path, "level1", sampleRun().levelHash, loadTime);
    EXPECT_EQ(load.fit, GhostFit::Unreadable);
    const std::string movedTo = path + ".broken-20250102-030405";
    EXPECT_EQ(load.message, "Ghost unreadable (cut short), kept as '" + movedTo + "'");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readWholeFile(movedTo), bytes);
}

// Only one of these files is a stale temporary of a ghost. The younger temporary, the ghost
// itself, a temporary of a file that is not a ghost and a moved-aside copy are all kept.
TEST_F(GhostFileOnDiskTest, OnlyStaleTemporaryFilesAreSwept) {
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder);
    const std::time_t now = std::time(nullptr);
    auto makeFile = [&](const std::string& name, std::time_t modified) {
        writeWholeFile(folder / name, "x");
        // Sets both the access time and the modification time to `modified`.
        const struct timeval times[2] = {{modified, 0}, {modified, 0}};
        ASSERT_EQ(utimes((folder / name).c_str(), times), 0);
    };
    makeFile(".station.level1.ghost.Ab3dE9", now - 120);  // left by a killed game
    makeFile(".station.level2.ghost.Zz0000", now - 5);    // another copy's write in hand
    makeFile("station.level1.ghost", now - 120);
    makeFile(".notes.txt.Ab3dE9", now - 120);
    makeFile("station.level1.ghost.broken-20250102-030405", now - 120);
    // The return value counts the files removed.
    EXPECT_EQ(removeStaleGhostTemporaries(folder.string(), now), 1);
    EXPECT_EQ(namesIn(folder),
              (std::set<std::string>{".station.level2.ghost.Zz0000", "station.level1.ghost",
                                     ".notes.txt.Ab3dE9", "station.level1.ghost.broken-20250102-030405"}));
    // A folder that does not exist removes nothing and returns 0.
    EXPECT_EQ(removeStaleGhostTemporaries((folder / "missing").string(), now), 0);
}

// A game killed while it writes ghost after ghost, at whatever point of a write the timer's signal
// finds it, leaves a whole ghost, the old one or a new one, and at most a temporary file that the
// sweep removes once it is stale.
TEST_F(GhostFileOnDiskTest, AKillDuringWritesLeavesAWholeGhost) {
    // A 100-sample ghost is on disk before the child begins to overwrite it with 3000-sample runs.
    const GhostRun first = sampleRun(100);
    ASSERT_EQ(writeGhost(path, first), "");
    const ChildOutcome outcome = runInChild([&] {
        GhostRun run = sampleRun(3000);
        // The default action makes the alarm end the child at whatever instruction it is running.
        signal(SIGALRM, SIG_DFL);
        // A single alarm 30 ms later, with no repeat.
        const itimerval soon{{0, 0}, {0, 30'000}};
        setitimer(ITIMER_REAL, &soon, nullptr);
        for (int write = 0;; ++write) {
            // Each write carries a whole-number level time, which never equals the first run's
            // 41.25, so the level time read back shows which run survived.
            run.levelSeconds = write;
            writeGhost(path, run);
        }
        return std::string();
    });
    EXPECT_FALSE(outcome.exited);
    EXPECT_EQ(outcome.signal, SIGALRM);
    const GhostLoad load = loadGhost(path, "level1", first.levelHash, loadTime);
    ASSERT_EQ(load.fit, GhostFit::Fits) << load.message;
    // Only the old run or a complete new run is accepted, and the sample count must match the one
    // the level time points to.
    const size_t expectedSamples = load.run.levelSeconds == first.levelSeconds ? 100u : 3000u;
    EXPECT_EQ(load.run.samples.size(), expectedSamples);
    // A clock 120 s ahead makes any temporary left by the kill stale, so only the ghost should
    // remain.
    removeStaleGhostTemporaries(fs::path(path).parent_path().string(), std::time(nullptr) + 120);
    EXPECT_EQ(namesIn(fs::path(path).parent_path()), std::set<std::string>{"station.level1.ghost"});
}

}  // namespace
