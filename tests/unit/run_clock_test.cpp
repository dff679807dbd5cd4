// The clock of one start: which levels and runs count for a record, and the times they count with.
// Paused frames are simply never given to it, so a pause is a gap between the frames of a script.
#include "core/RunClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// One scripted event fed to the clock by finishesOf; only the two play kinds use frames.
struct Step {
    enum Kind { Play, PlayInDebugMode, Exit, Skip, Die, Edit } kind;
    int frames = 0;  // for the two plays, each 1/60 s long
};

// play(5005) is 5005 / 60 = 83.4166... seconds, which the clock reports as 83.417 once taken to
// the millisecond.
Step play(int frames) { return {Step::Play, frames}; }
Step playInDebugMode(int frames) { return {Step::PlayInDebugMode, frames}; }
const Step exitReached{Step::Exit};
const Step skipped{Step::Skip};
const Step died{Step::Die};
const Step edited{Step::Edit};

// What a finish is expected to say; `level` 0 stands for no finish at all.
struct Expected {
    // The level number the finish names; 0 makes describe print "no finish".
    int level;
    // Empty means the level was untimed, as a skipped level is.
    std::optional<double> levelSeconds;
    bool levelCounts;
    std::optional<double> runSeconds;
    bool runCounts;
};
// Describes to the same "no finish" text as an empty optional, so a finishLevel that returns
// nothing matches it.
const Expected noFinish{0, std::nullopt, false, std::nullopt, false};

// The first set's run, of two levels.
constexpr int stationLevels = 2;

// Turns a finish into one line so whole vectors of finishes can be compared and a mismatch prints
// readably; std::to_string gives six decimals, so 83.417 prints as "83.417000" on both sides.
std::string describe(const std::optional<LevelFinish>& finish) {
    if (!finish) {
        return "no finish";
    }
    const auto time = [](const MeasuredTime& measured) {
        return (measured.seconds ? std::to_string(*measured.seconds) : std::string("untimed")) +
               (measured.countsForRecord ? " counts" : " does not count");
    };
    return "level " + std::to_string(finish->level) + " of " + std::to_string(finish->runLevels) + ": " +
           time(finish->levelTime) + ", run " + time(finish->runTime);
}

// Builds a LevelFinish from the expectation and sends it through the same describe, so both sides
// share one formatting; runLevels is not part of Expected and is passed in.
std::string describe(const Expected& expected, int runLevels = stationLevels) {
    if (expected.level == 0) {
        return "no finish";
    }
    LevelFinish finish;
    finish.level = expected.level;
    finish.runLevels = runLevels;
    finish.levelTime = {expected.levelSeconds, expected.levelCounts};
    finish.runTime = {expected.runSeconds, expected.runCounts};
    return describe(std::optional<LevelFinish>(finish));
}

// Plays `steps` on `clock`; what each Exit or Skip step finished, in order.
std::vector<std::string> finishesOf(RunClock& clock, const std::vector<Step>& steps) {
    std::vector<std::string> finishes;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Play:
            case Step::PlayInDebugMode:
                // Each frame is given on its own, so the clock sums 1/60 s steps just as it would
                // in play, and the debug flag goes with every frame.
                for (int frame = 0; frame < step.frames; ++frame) {
                    clock.addPlayingTime(1.0 / 60.0, step.kind == Step::PlayInDebugMode);
                }
                break;
            case Step::Exit:
                // A finish that returns nothing, after a death or once the run has ended, still
                // adds one "no finish" entry, so every Exit or Skip step has its place.
                finishes.push_back(describe(clock.finishLevel(LevelEnd::ExitReached)));
                break;
            case Step::Skip:
                finishes.push_back(describe(clock.finishLevel(LevelEnd::Skipped)));
                break;
            case Step::Die:
                clock.playerDied();
                break;
            case Step::Edit:
                clock.levelEdited();
                break;
        }
    }
    return finishes;
}

TEST(RunClock, WhatCountsForARecord) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Expected> finishes;  // one for each Exit or Skip step, in order
    };
    // In the first case 5005 frames give 83.417 s and 3000 frames give 50.0 s, so the run is
    // 133.417 s; in the second, 1200 frames give 20.0 s and 61 frames give 1.0166... s, rounded to
    // 1.017 s, with the run at 21.017 s.
    const Case cases[] = {
        {"a whole run: two splits and their sum",
         {play(5005), exitReached, play(3000), exitReached},
         {{1, 83.417, true, std::nullopt, false}, {2, 50.0, true, 133.417, true}}},
        {"paused time is never given, so it never counts",
         {play(600), play(600), exitReached, play(60), play(1), exitReached},
         {{1, 20.0, true, std::nullopt, false}, {2, 1.017, true, 21.017, true}}},
        {"level 1 skipped: no time for it, none for the run",
         {play(600), skipped, play(1200), exitReached},
         {{1, std::nullopt, false, std::nullopt, false}, {2, 20.0, true, std::nullopt, false}}},
        {"level 2 skipped",
         {play(600), exitReached, play(1200), skipped},
         {{1, 10.0, true, std::nullopt, false}, {2, std::nullopt, false, std::nullopt, false}}},
        {"debug mode: timed, nothing counts",
         {playInDebugMode(600), exitReached, playInDebugMode(1200), exitReached},
         {{1, 10.0, false, std::nullopt, false}, {2, 20.0, false, 30.0, false}}},
        {"one frame in debug mode spoils its level and the run",
         {play(599), playInDebugMode(1), exitReached, play(1200), exitReached},
         {{1, 10.0, false, std::nullopt, false}, {2, 20.0, true, 30.0, false}}},
        {"a death in level 2 keeps level 1's time and ends the run",
         {play(600), exitReached, play(300), died, play(300), exitReached},
         {{1, 10.0, true, std::nullopt, false}, noFinish}},
        {"a death in level 1 ends the run", {play(600), died, exitReached, skipped}, {noFinish, noFinish}},
        {"a level is finished once: after the last nothing more",
         {play(60), exitReached, play(60), exitReached, play(60), exitReached, skipped},
         {{1, 1.0, true, std::nullopt, false}, {2, 1.0, true, 2.0, true}, noFinish, noFinish}},
        {"a level without a playing frame has a time of nothing, which counts for nothing",
         {exitReached, play(60), exitReached},
         {{1, 0.0, false, std::nullopt, false}, {2, 1.0, true, 1.0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh clock for each case, so no death, debug frame or finished level carries over
        // into the next script.
        RunClock clock(stationLevels);
        const std::vector<std::string> finishes = finishesOf(clock, c.steps);
        std::vector<std::string> expected;
        for (const Expected& finish : c.finishes) {
            expected.push_back(describe(finish));
        }
        // Comparing whole vectors checks how many finishes there were as well as what each one
        // said.
        EXPECT_EQ(finishes, expected);
    }
}

// A level file played alone is a run of one level: its exit ends the run, whose time is the level's,
// and its finish says it belongs to a run of one, never to the normal run's level 1.
TEST(RunClock, ARunOfOtherLengths) {
    struct Case {
        const char* name;
        int levels;
        std::vector<Step> steps;
        std::vector<Expected> finishes;
    };
    // A level count of 0 behaves as one level, which is why the expectations below use the count
    // raised to at least 1.
    const Case cases[] = {
        {"one level: its exit ends the run", 1, {play(5005), exitReached}, {{1, 83.417, true, 83.417, true}}},
        {"one level skipped: no time for it or the run",
         1,
         {play(600), skipped},
         {{1, std::nullopt, false, std::nullopt, false}}},
        {"one level in debug mode: timed, nothing counts",
         1,
         {play(599), playInDebugMode(1), exitReached},
         {{1, 10.0, false, 10.0, false}}},
        {"one level rebuilt from its edited file: timed, nothing counts",
         1,
         {play(60), edited, play(60), exitReached},
         {{1, 2.0, false, 2.0, false}}},
        {"an edit spoils only its own level",
         2,
         {play(60), edited, exitReached, play(60), exitReached},
         {{1, 1.0, false, std::nullopt, false}, {2, 1.0, true, 2.0, false}}},
        {"one level: a death ends the run", 1, {play(600), died, exitReached}, {noFinish}},
        {"one level is finished once",
         1,
         {play(60), exitReached, play(60), exitReached, skipped},
         {{1, 1.0, true, 1.0, true}, noFinish, noFinish}},
        {"no level at all is still one",
         0,
         {play(60), exitReached, exitReached},
         {{1, 1.0, true, 1.0, true}, noFinish}},
        {"three levels: the run ends with the third",
         3,
         {play(60), exitReached, play(120), exitReached, play(180), exitReached},
         {{1, 1.0, true, std::nullopt, false},
          {2, 2.0, true, std::nullopt, false},
          {3, 3.0, true, 6.0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunClock clock(c.levels);
        const std::vector<std::string> finishes = finishesOf(clock, c.steps);
        std::vector<std::string> expected;
        for (const Expected& finish : c.finishes) {
            // The clock reports a run of one level when made with 0 levels, so the expected
            // runLevels is raised to match.
            expected.push_back(describe(finish, std::max(c.levels, 1)));
        }
        EXPECT_EQ(finishes, expected);
        // Every script ends its run, by the last level's exit or skip or by a death, so ended()
        // must hold after each one.
        EXPECT_TRUE(clock.ended());
        // The level number stays at the last level once the run has ended; the three-level case
        // stays at 3.
        EXPECT_EQ(clock.level(), std::max(c.levels, 1));
    }
}

// The times are exact to the millisecond: a run is exactly the sum of the splits the file keeps.
TEST(RunClock, TheRunIsTheSumOfItsSplitsToTheMillisecond) {
    RunClock clock(stationLevels);
    // 83.4124 s is kept as 83.412 s and 95.1204 s as 95.12 s; their sum is 178.532 s, whereas
    // summing the raw times would give 178.5328 s and so 178.533 s.
    clock.addPlayingTime(83.4124, false);
    const std::optional<LevelFinish> first = clock.finishLevel(LevelEnd::ExitReached);
    clock.addPlayingTime(95.1204, false);
    const std::optional<LevelFinish> second = clock.finishLevel(LevelEnd::ExitReached);
    ASSERT_TRUE(first && second);
    // levelTime.seconds is an optional<double>, so this compares for exact equality, not within a
    // tolerance.
    EXPECT_EQ(first->levelTime.seconds, 83.412);
    EXPECT_EQ(second->levelTime.seconds, 95.12);
    EXPECT_EQ(second->runTime.seconds, 178.532);
}

// A record must read back as it was written, so a time beyond the longest record counts for nothing.
TEST(RunClock, ATimeBeyondTheLongestRecordCountsForNothing) {
    // longestRecordMilliseconds comes from the clock's header; each split below is 0.6 of it,
    // inside the limit, while their sum of 1.2 of it is beyond it.
    const double longest = longestRecordMilliseconds / 1000.0;
    RunClock clock(stationLevels);
    clock.addPlayingTime(longest * 0.6, false);
    const std::optional<LevelFinish> first = clock.finishLevel(LevelEnd::ExitReached);
    clock.addPlayingTime(longest * 0.6, false);
    const std::optional<LevelFinish> second = clock.finishLevel(LevelEnd::ExitReached);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->levelTime.countsForRecord);
    EXPECT_TRUE(second->levelTime.countsForRecord);
    // The run is still timed, and only countsForRecord turns false.
    EXPECT_EQ(second->runTime.seconds, longest * 1.2);
    EXPECT_FALSE(second->runTime.countsForRecord);

    RunClock longer(stationLevels);
    // A single millisecond past the longest record is enough to lose the record for that level.
    longer.addPlayingTime(longest + 0.001, false);
    EXPECT_FALSE(longer.finishLevel(LevelEnd::ExitReached)->levelTime.countsForRecord);
}

TEST(RunClock, TheOnScreenTimerFollowsTheLevelAndTheRunAndStopsAtTheEnd) {
    RunClock clock(stationLevels);
    clock.addPlayingTime(2.5, false);
    clock.addPlayingTime(-1.0, false);  // neither a step back nor a broken frame time moves it
    clock.addPlayingTime(std::nan(""), false);
    // Only the 2.5 s frame moved the timer, so the level and the run both show 2.5.
    EXPECT_EQ(clock.level(), 1);
    EXPECT_DOUBLE_EQ(clock.levelSeconds(), 2.5);
    EXPECT_DOUBLE_EQ(clock.runSeconds(), 2.5);

    clock.finishLevel(LevelEnd::Skipped);  // a skipped level's played time still shows in the run's
    clock.addPlayingTime(1.25, false);
    EXPECT_EQ(clock.level(), 2);
    EXPECT_DOUBLE_EQ(clock.levelSeconds(), 1.25);
    // 3.75 is 2.5 from the skipped level plus 1.25 from level 2.
    EXPECT_DOUBLE_EQ(clock.runSeconds(), 3.75);
    EXPECT_FALSE(clock.ended());

    clock.finishLevel(LevelEnd::ExitReached);
    // The exit of the last level ended the run, so these 10 s change neither timer.
    clock.addPlayingTime(10.0, false);
    EXPECT_TRUE(clock.ended());
    EXPECT_EQ(clock.level(), 2);
    EXPECT_DOUBLE_EQ(clock.levelSeconds(), 1.25);
    EXPECT_DOUBLE_EQ(clock.runSeconds(), 3.75);
}

}  // namespace
