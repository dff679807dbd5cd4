// The records file's text: what reads as best times and what is no records file, the text written
// back with every line the game does not know kept, and what a finished level does to the bests.
#include "core/BestTimes.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// Writes a whole BestTimes as one line, with '-' for a time not set and six decimals from
// std::to_string, so that one EXPECT_EQ compares every field and a failure shows them all; per-id
// and per-set times follow in their containers' order.
std::string describe(const BestTimes& best) {
    const auto time = [](const std::optional<double>& seconds) {
        return seconds ? std::to_string(*seconds) : std::string("-");
    };
    std::string text = "level1 " + time(best.levelSeconds[0]) + ", level2 " + time(best.levelSeconds[1]) +
                       ", run " + time(best.runSeconds);
    for (const auto& [levelId, seconds] : best.levelIdSeconds) {
        text += ", " + levelId + " " + time(seconds);
    }
    for (const auto& [key, seconds] : best.setSeconds) {
        text += ", set " + key + " " + time(seconds);
    }
    return text;
}

// Builds bests for the two shipped levels, the run and levels by id; set times stay empty.
BestTimes times(std::optional<double> level1, std::optional<double> level2, std::optional<double> run,
                std::map<std::string, double> byLevelId = {}) {
    BestTimes best;
    best.levelSeconds = {level1, level2};
    best.runSeconds = run;
    best.levelIdSeconds = std::move(byLevelId);
    return best;
}

// An id as long as an id may be; with one more 'z' it is too long and counts as no level id.
const std::string longestLevelId(maxLevelIdLength, 'z');

// The first set's keys: its two levels under the shipped level keys and its run under 'run'.
const RunKeys stationKeys{{"level1", "level2"}, "run"};

// One part of the news, written out: seconds, counted, new best, best before.
std::string describeNews(const TimeNews& news) {
    // The same rendering of a time as in describe.
    const auto time = [](const std::optional<double>& seconds) {
        return seconds ? std::to_string(*seconds) : std::string("-");
    };
    return time(news.seconds) + (news.countsForRecord ? " counted" : " not counted") +
           (news.newBest ? " new best" : "") + ", before " + time(news.previousBest);
}

// The note line bestTimesText puts at the top of a file it starts from nothing.
const std::string header = "# Corvalen best times in seconds; the game rewrites this file\n";

TEST(BestTimes, WhatReadsAsBestTimes) {
    struct Case {
        const char* name;
        std::string text;
        BestTimes best;
    };
    // Each case gives text and the bests it should read as. In the later-version case, unknown
    // keys, a capitalised name, id-shaped keys whose value is no time and an id one letter too
    // long are all passed over. Times are rounded to the millisecond, so 83.41249 reads as 83.412
    // and 0.0006 as 0.001.
    const Case cases[] = {
        {"the game's own file", header + "version=1\nlevel1=83.412\nlevel2=95.120\nrun=178.532\n",
         times(83.412, 95.12, 178.532)},
        {"only a version: no bests yet", "version=1\n", times(std::nullopt, std::nullopt, std::nullopt)},
        {"some bests", "version=1\nlevel2=95.1\n", times(std::nullopt, 95.1, std::nullopt)},
        {"notes, blank lines and CRLF line ends",
         "\r\n  # mine\r\nversion=1\r\n\t\r\nrun=178.532\r\n# level1=1\r\n",
         times(std::nullopt, std::nullopt, 178.532)},
        {"a later version's other keys, a level id's shape with no time among them",
         "version=2\nlevel1=83.412\nlevel1Player=ann\nghost.name=a b=c\nghost=a b=c\nDeep=x\n" +
             longestLevelId + "z=x\n",
         times(83.412, std::nullopt, std::nullopt)},
        {"levels played alone, by their ids",
         "version=1\nlevel1=83.412\ndeep=61.25\nrun=178.532\nlevel3=5\nside-room_2=0.0006\n" +
             longestLevelId + "=1\n",
         times(83.412, std::nullopt, 178.532,
               {{"deep", 61.25}, {"level3", 5.0}, {"side-room_2", 0.001}, {longestLevelId, 1.0}})},
        {"whole seconds and leading zeros", "version=01\nlevel1=83\nlevel2=007.5\n",
         times(83.0, 7.5, std::nullopt)},
        {"the longest record", "version=1\nrun=1000000000.000\n", times(std::nullopt, std::nullopt, 1e9)},
        {"taken to the millisecond", "version=1\nlevel1=83.41249\nlevel2=0.0006\n",
         times(83.412, 0.001, std::nullopt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from other bests checks that parsing replaces every field: a time missing from
        // the text must end up unset, not kept.
        BestTimes best = times(1.0, 2.0, 3.0);
        // An empty message means the text was accepted.
        EXPECT_EQ(parseBestTimes(c.text, best), "");
        EXPECT_EQ(describe(best), describe(c.best));

        // What the game writes back reads as the same bests.
        BestTimes reread;
        // The round trip writes the bests into the original text and parses the result again.
        EXPECT_EQ(parseBestTimes(bestTimesText(c.text, best), reread), "");
        EXPECT_EQ(describe(reread), describe(c.best));
    }
}

TEST(BestTimes, WhatIsNoRecordsFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const std::string version = "version=1\n";
    // Each case gives the message parseBestTimes returns. Lines are counted from 1 with the header
    // note included, and a last line without its line end is reported as cut short. The garbage
    // strings are built with explicit lengths so that their embedded zero bytes stay in them.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\n",
                     11),
         "line 1 is not key=value"},
        {"garbage without a line end", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "line 1 is not key=value"},
        {"words", version + "best times: none yet\n", "line 2 is not key=value"},
        {"truncated in a value", header + version + "level1=83.4", "the last line is cut short"},
        {"truncated in the note", "# Corvalen best times in sec", "the last line is cut short"},
        {"truncated after the note", header, "no version line"},
        {"no version", "level1=83.412\nrun=178.532\n", "no version line"},
        {"version zero", "version=0\n", "line 1: version is not a whole number from 1"},
        {"version not whole", "version=1.0\n", "line 1: version is not a whole number from 1"},
        {"version negative", "version=-1\n", "line 1: version is not a whole number from 1"},
        {"version empty", "version=\n", "line 1: version is not a whole number from 1"},
        {"version too large", "version=99999999999999999999\n",
         "line 1: version is not a whole number from 1"},
        {"version twice", "version=1\nversion=1\n", "line 2 repeats version"},
        {"a time twice", version + "level1=80\nlevel1=83\n", "line 3 repeats level1"},
        {"a level's time twice", version + "deep=80\nlevel1=83\ndeep=83\n", "line 4 repeats deep"},
        {"a level's time and a later line of its key with none", version + "deep=80\ndeep=fast\n",
         "line 3 repeats deep"},
        {"a key with a space", version + "level1 =83.4\n", "line 2 is not key=value"},
        {"no key", version + "=83.4\n", "line 2 is not key=value"},
        {"a lone CR is no line end", "version=1\rlevel1=83.4\n",
         "line 1: version is not a whole number from 1"},
    };
    for (const Case& c : cases) {
        BestTimes best = times(1.0, 2.0, 3.0);
        // A refused file leaves the bests as they were: 1, 2 and 3.
        EXPECT_EQ(parseBestTimes(c.text, best), c.why) << c.name;
        EXPECT_EQ(describe(best), describe(times(1.0, 2.0, 3.0))) << c.name;
    }
}

TEST(BestTimes, ATimeIsAPlainPositiveDecimalOfSeconds) {
    // Each string is refused as a time: signs, exponents, hex, spaces, commas, units, a point with
    // no digit on one side, zero, a value that rounds to 0.000, and one millisecond above the
    // 1000000000.000 that the longest-record case accepts.
    const char* badTimes[] = {
        "",
        "abc",
        "-5",
        "+5",
        "0",
        "0.000",
        "0.0004",
        "1e3",
        "inf",
        "nan",
        "83.",
        ".5",
        " 83.4",
        "83.4 ",
        "83,4",
        "83.4s",
        "0x1p3",
        "1:23.45",
        "1000000000.001",
    };
    for (const char* time : badTimes) {
        BestTimes best;
        EXPECT_EQ(parseBestTimes(std::string("version=1\nlevel2=") + time + "\n", best),
                  "line 2: level2 is not a time in seconds")
            << "'" << time << "'";
    }
    BestTimes best;
    // A whole number of 401 digits is refused too.
    EXPECT_EQ(parseBestTimes("version=1\nrun=1" + std::string(400, '0') + "\n", best),
              "line 2: run is not a time in seconds");
}

TEST(BestTimes, TheTextWrittenKeepsEveryOtherLine) {
    struct Case {
        const char* name;
        std::string original;
        BestTimes best;
        std::string written;
    };
    // Times are written with three decimals. A new file gets the header note and version=1. A line
    // that already holds a key gets its new time in place, and keys with no line are added at the
    // end using the original's line end, as the CRLF case shows. Every other line, blank line and
    // version number is left as it was. The last case shows that ids the reader would refuse are
    // never written: shipped and reserved keys, a capital, and the empty id.
    const Case cases[] = {
        {"a new file", "", times(83.412, std::nullopt, 178.5),
         header + "version=1\nlevel1=83.412\nrun=178.500\n"},
        {"a new file without bests", "", times(std::nullopt, std::nullopt, std::nullopt),
         header + "version=1\n"},
        {"times change in their lines, notes and others stay",
         "# mine\nversion=1\nlevel2=99\n\nghost=x\nlevel1=90.5\n", times(83.412, 95.12, 178.532),
         "# mine\nversion=1\nlevel2=95.120\n\nghost=x\nlevel1=83.412\nrun=178.532\n"},
        {"a later version's lines and number stay", header + "version=2\nlevel1=90\nlevel1Player=ann\n",
         times(83.412, std::nullopt, std::nullopt), header + "version=2\nlevel1=83.412\nlevel1Player=ann\n"},
        {"CRLF stays CRLF", "version=1\r\nlevel1=90\r\n", times(83.0, 95.0, std::nullopt),
         "version=1\r\nlevel1=83.000\r\nlevel2=95.000\r\n"},
        {"a level's time changes in its line, a new one comes at the end",
         "version=1\nzeta=90\nghost.name=x\nrun=200\n",
         times(std::nullopt, std::nullopt, 178.5, {{"zeta", 80.5}, {"deep", 61.25}}),
         "version=1\nzeta=80.500\nghost.name=x\nrun=178.500\ndeep=61.250\n"},
        {"no line the reader would refuse", "",
         times(std::nullopt, std::nullopt, std::nullopt,
               {{"level1", 1.0}, {"run", 2.0}, {"version", 3.0}, {"Deep", 4.0}, {"", 5.0}}),
         header + "version=1\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bestTimesText(c.original, c.best), c.written) << c.name;
    }
}

TEST(BestTimes, AFinishedLevelAgainstTheBests) {
    // A finish of the given level in a two-level run, carrying only its level time.
    const auto level = [](int number, std::optional<double> seconds, bool counts) {
        LevelFinish finish;
        finish.level = number;
        finish.runLevels = 2;
        finish.levelTime = {seconds, counts};
        return finish;
    };
    // The last of the two levels also carries the run's time, counted or not like its level time.
    const auto lastLevel = [&](std::optional<double> seconds, std::optional<double> runSeconds, bool counts) {
        LevelFinish finish = level(2, seconds, counts);
        finish.runTime = {runSeconds, counts};
        return finish;
    };
    // A run of one level, which the two station keys do not fit.
    const auto alone = [&](double seconds) {
        LevelFinish finish = level(1, seconds, true);
        finish.runLevels = 1;
        finish.runTime = {seconds, true};
        return finish;
    };
    struct Case {
        const char* name;
        BestTimes before;
        bool recordsOn;
        LevelFinish finish;
        bool changed;
        BestTimes after;
        std::string levelNews;
        std::string runNews;  // only for the last level
    };
    const std::optional<double> none;
    // Only a counted time strictly under the best replaces it. With records off the time is still
    // reported but never counted. A finish whose run length does not match the keys leaves both
    // the bests and the news alone.
    const Case cases[] = {
        {"the first time is a best", times(none, none, none), true, level(1, 83.412, true), true,
         times(83.412, none, none), "83.412000 counted new best, before -", ""},
        {"faster", times(90.0, none, none), true, level(1, 83.412, true), true, times(83.412, none, none),
         "83.412000 counted new best, before 90.000000", ""},
        {"slower", times(80.0, none, none), true, level(1, 83.412, true), false, times(80.0, none, none),
         "83.412000 counted, before 80.000000", ""},
        {"as fast is no new best", times(83.412, none, none), true, level(1, 83.412, true), false,
         times(83.412, none, none), "83.412000 counted, before 83.412000", ""},
        {"a time that does not count", times(90.0, none, none), true, level(1, 10.0, false), false,
         times(90.0, none, none), "10.000000 not counted, before 90.000000", ""},
        {"a skipped level", times(90.0, none, none), true, level(1, none, false), false,
         times(90.0, none, none), "- not counted, before 90.000000", ""},
        {"records off: the time alone", times(none, none, none), false, level(1, 83.412, true), false,
         times(none, none, none), "83.412000 not counted, before -", ""},
        {"the last level: its time and the run's", times(80.0, 100.0, 190.0), true,
         lastLevel(95.12, 178.532, true), true, times(80.0, 95.12, 178.532),
         "95.120000 counted new best, before 100.000000", "178.532000 counted new best, before 190.000000"},
        {"a new best run from slower levels", times(80.0, 90.0, 190.0), true, lastLevel(95.12, 178.532, true),
         true, times(80.0, 90.0, 178.532), "95.120000 counted, before 90.000000",
         "178.532000 counted new best, before 190.000000"},
        {"a best level in a slower run", times(80.0, 100.0, 170.0), true, lastLevel(95.12, 178.532, true),
         true, times(80.0, 95.12, 170.0), "95.120000 counted new best, before 100.000000",
         "178.532000 counted, before 170.000000"},
        {"a spoilt run", times(80.0, 100.0, 190.0), true, lastLevel(none, none, false), false,
         times(80.0, 100.0, 190.0), "- not counted, before 100.000000", "- not counted, before 190.000000"},
        {"a level played alone is none of the run's", times(90.0, none, 190.0, {{"deep", 70.0}}), true,
         alone(83.412), false, times(90.0, none, 190.0, {{"deep", 70.0}}), "- not counted, before -", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BestTimes best = c.before;
        // Two level slots are made ready, so the test can check that the slot the finish did not
        // cover stays a default TimeNews.
        RunNews news;
        news.levels.resize(2);
        // takeLevelFinish returns whether any best changed.
        EXPECT_EQ(takeLevelFinish(best, c.recordsOn, c.finish, stationKeys, news), c.changed);
        EXPECT_EQ(describe(best), describe(c.after));
        // Level numbers count from 1, so the other slot is at 1 - index.
        const size_t index = static_cast<size_t>(c.finish.level - 1);
        EXPECT_EQ(describeNews(news.levels[index]), c.levelNews);
        EXPECT_EQ(describeNews(news.levels[1 - index]), describeNews(TimeNews{}));
        // Only the last level sets the run's news; the other cases expect it to stay default.
        EXPECT_EQ(describeNews(news.run), c.runNews.empty() ? describeNews(TimeNews{}) : c.runNews);
    }
}

// A level played alone keeps its best under its id; a shipped level's, the run's and the other ids'
// are never touched, even by an id that names a shipped level: that time is shown and not kept.
TEST(BestTimes, ALevelPlayedAloneAgainstItsBest) {
    struct Case {
        const char* name;
        BestTimes before;
        bool recordsOn;
        std::string levelId;
        MeasuredTime measured;
        BestTimes after;
        std::string news;
        std::string notKept;
    };
    const std::optional<double> none;
    const BestTimes shipped = times(80.0, 90.0, 170.0, {{"zeta", 5.0}});
    const BestTimes shippedAndDeep = times(80.0, 90.0, 170.0, {{"deep", 70.0}, {"zeta", 5.0}});
    // The cases first cover counted and refused times for an id. Then come ids that are no level
    // id or are one of the file's own keys: their time is shown uncounted, with a reason in
    // notKept, except with records off, when no reason is given.
    const Case cases[] = {
        {"the first time is a best",
         shipped,
         true,
         "deep",
         {61.25, true},
         times(80.0, 90.0, 170.0, {{"deep", 61.25}, {"zeta", 5.0}}),
         "61.250000 counted new best, before -",
         ""},
        {"faster",
         shippedAndDeep,
         true,
         "deep",
         {61.25, true},
         times(80.0, 90.0, 170.0, {{"deep", 61.25}, {"zeta", 5.0}}),
         "61.250000 counted new best, before 70.000000",
         ""},
        {"slower",
         shippedAndDeep,
         true,
         "deep",
         {75.0, true},
         shippedAndDeep,
         "75.000000 counted, before 70.000000",
         ""},
        {"a time that does not count",
         shippedAndDeep,
         true,
         "deep",
         {10.0, false},
         shippedAndDeep,
         "10.000000 not counted, before 70.000000",
         ""},
        {"skipped",
         shippedAndDeep,
         true,
         "deep",
         {none, false},
         shippedAndDeep,
         "- not counted, before 70.000000",
         ""},
        {"records off: the time alone",
         shipped,
         false,
         "deep",
         {61.25, true},
         shipped,
         "61.250000 not counted, before -",
         ""},
        {"a shipped level's id",
         shipped,
         true,
         "level1",
         {61.25, true},
         shipped,
         "61.250000 not counted, before -",
         "Best time not kept: the level id 'level1' is the game's own"},
        {"the run's key",
         shipped,
         true,
         "run",
         {1.0, true},
         shipped,
         "1.000000 not counted, before -",
         "Best time not kept: the level id 'run' is the game's own"},
        {"the version's key",
         shipped,
         true,
         "version",
         {1.0, true},
         shipped,
         "1.000000 not counted, before -",
         "Best time not kept: the level id 'version' is the game's own"},
        {"no level id",
         shipped,
         true,
         "Deep Level",
         {61.25, true},
         shipped,
         "61.250000 not counted, before -",
         "Best time not kept: 'Deep Level' is no level id"},
        {"an id too long",
         shipped,
         true,
         longestLevelId + "z",
         {61.25, true},
         shipped,
         "61.250000 not counted, before -",
         "Best time not kept: '" + longestLevelId + "z' is no level id"},
        {"a shipped level's id with records off: nothing to say",
         shipped,
         false,
         "level2",
         {61.25, true},
         shipped,
         "61.250000 not counted, before -",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BestTimes best = c.before;
        // The news comes back as the result; only best is changed in place.
        const SingleLevelNews news = takeSingleLevelFinish(best, c.recordsOn, c.levelId, c.measured);
        EXPECT_EQ(describe(best), describe(c.after));
        EXPECT_EQ(describeNews(news.time), c.news);
        EXPECT_EQ(news.notKept, c.notKept);
    }
}

// The news of a start gathers over its levels: level 1's part stays when level 2 ends.
TEST(BestTimes, TheNewsOfAStartGathersLevelByLevel) {
    BestTimes best;
    // One RunNews is passed to both finishes, so the second must keep the first's part.
    RunNews news;
    LevelFinish first;
    first.level = 1;
    first.runLevels = 2;
    first.levelTime = {83.412, true};
    LevelFinish second;
    second.level = 2;
    second.runLevels = 2;
    second.levelTime = {95.12, true};
    second.runTime = {178.532, true};
    // Both the level and, at the second call, the run are first times, so each call reports a
    // change.
    EXPECT_TRUE(takeLevelFinish(best, true, first, stationKeys, news));
    EXPECT_TRUE(takeLevelFinish(best, true, second, stationKeys, news));
    EXPECT_EQ(news.levels[0].seconds, 83.412);
    EXPECT_TRUE(news.levels[0].newBest);
    EXPECT_EQ(news.levels[1].seconds, 95.12);
    EXPECT_EQ(news.run.seconds, 178.532);
    EXPECT_TRUE(news.run.newBest);
    EXPECT_EQ(describe(best), describe(times(83.412, 95.12, 178.532)));
}

}  // namespace

namespace {

// Another set's levels and run keep their bests under the set's id, beside the first set's keys,
// and read back; a key of that shape that holds no time is a later version's and stays as it is.
TEST(BestTimes, AnotherSetsTimesAreKeptUnderItsId) {
    // Only the first set's first two levels use the shipped keys; its third level and every level
    // of another set go under the set's id with a dot.
    EXPECT_EQ(setLevelKey(true, "station", 0, "level1"), "level1");
    EXPECT_EQ(setLevelKey(true, "station", 1, "level2"), "level2");
    EXPECT_EQ(setLevelKey(true, "station", 2, "vault"), "station.vault");
    EXPECT_EQ(setLevelKey(false, "outer", 0, "dock"), "outer.dock");
    // The same holds for the run: 'run' for the first set, and the set's id with '.run' otherwise.
    EXPECT_EQ(setRunKey(true, "station"), "run");
    EXPECT_EQ(setRunKey(false, "outer"), "outer.run");
    // Refused as set keys: no dot, an empty part on either side, a second dot, a capital and a
    // space.
    for (const char* notSetKey : {"outer", "outer.", ".dock", "outer.dock.x", "Outer.dock", "outer.do ck"}) {
        EXPECT_FALSE(isSetKey(notSetKey)) << notSetKey;
    }

    const RunKeys outer{{"outer.dock", "outer.fans", "outer.gauntlet"}, "outer.run"};
    BestTimes best;
    RunNews news;
    // Three levels of 10, 20 and 30 seconds; the third also ends the run in 60.
    for (int level = 1; level <= 3; ++level) {
        LevelFinish finish;
        finish.level = level;
        finish.runLevels = 3;
        finish.levelTime = {10.0 * level, true};
        if (level == 3) {
            finish.runTime = {60.0, true};
        }
        EXPECT_TRUE(takeLevelFinish(best, true, finish, outer, news)) << level;
    }
    // news started empty, so the calls above sized its level part to the set's three keys.
    ASSERT_EQ(news.levels.size(), 3u);
    EXPECT_EQ(news.levels[2].seconds, 30.0);
    EXPECT_TRUE(news.run.newBest);
    // Set keys land in setSeconds, leaving the shipped slots and the per-id map untouched.
    EXPECT_EQ(describe(best),
              "level1 -, level2 -, run -, set outer.dock 10.000000, set outer.fans 20.000000, "
              "set outer.gauntlet 30.000000, set outer.run 60.000000");
    LevelFinish stationLength;
    stationLength.level = 1;
    stationLength.runLevels = 2;
    stationLength.levelTime = {1.0, true};
    // A two-level finish against the three outer keys changes nothing and reports false.
    EXPECT_FALSE(takeLevelFinish(best, true, stationLength, outer, news));

    // outer.note has a set key's shape but holds no time, so it is kept as a later version's line.
    const std::string original = header + "version=1\nouter.dock=12\nghost.name=a b=c\nouter.note=x\n";
    const std::string written = bestTimesText(original, best);
    // outer.dock is rewritten in place; the set's times missing from the file follow at the end.
    EXPECT_EQ(written, header +
                           "version=1\nouter.dock=10.000\nghost.name=a b=c\nouter.note=x\nouter.fans=20.000\n"
                           "outer.gauntlet=30.000\nouter.run=60.000\n");
    BestTimes read;
    EXPECT_EQ(parseBestTimes(written, read), "");
    EXPECT_EQ(describe(read), describe(best));
    // A set key given twice is refused like any other repeated time key.
    EXPECT_EQ(parseBestTimes("version=1\nouter.run=5\nouter.run=6\n", read), "line 3 repeats outer.run");
}

TEST(BestTimes, TheBetterOfEachKeyIsKept) {
    BestTimes first = times(80.0, std::nullopt, 200.0, {{"deep", 60.0}});
    first.setSeconds = {{"outer.dock", 50.0}, {"outer.run", 150.0}};
    BestTimes second = times(85.0, 95.0, 190.0, {{"deep", 70.0}, {"cave", 30.0}});
    second.setSeconds = {{"outer.dock", 45.0}};
    // Each key takes the smaller of the two times, or the only one: level1 80 against 85, level2
    // 95 from the second alone, run 190 against 200, deep 60 against 70, cave from the second,
    // outer.dock 45 against 50, outer.run 150 from the first.
    EXPECT_EQ(describe(betterOfEach(first, second)),
              "level1 80.000000, level2 95.000000, run 190.000000, cave 30.000000, deep 60.000000, "
              "set outer.dock 45.000000, set outer.run 150.000000");
    // Swapping the arguments does not change the result.
    EXPECT_EQ(describe(betterOfEach(second, first)), describe(betterOfEach(first, second)));
}

}  // namespace
