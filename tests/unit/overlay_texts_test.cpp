// The rules behind the window's words: the level card's fade, low counters and their blink, the
// formatted lines, the smoothed frame rate and the end card's countdown.
#include "app/OverlayTexts.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(OverlayTexts, TheLevelCardHoldsThenFadesOut) {
    const std::pair<double, float> cases[] = {
        {0.0, 1.0f}, {2.0, 1.0f}, {2.25, 0.5f}, {2.5, 0.0f}, {60.0, 0.0f}};
    for (const auto& [age, opacity] : cases) {
        EXPECT_FLOAT_EQ(levelCardOpacity(age), opacity) << age;
    }
}

TEST(OverlayTexts, ACounterBelowAFifthIsLowAndItsBarBlinks) {
    EXPECT_FALSE(counterIsLow(20.0, 100.0));
    EXPECT_TRUE(counterIsLow(19.9, 100.0));
    EXPECT_TRUE(counterIsLow(-1.0, 100.0));
    EXPECT_FLOAT_EQ(hudBarOpacity(19.0, 100.0, 0.1), 0.5f);
    EXPECT_FLOAT_EQ(hudBarOpacity(19.0, 100.0, 0.3), 0.1f);
    EXPECT_FLOAT_EQ(hudBarOpacity(19.0, 100.0, 10.6), 0.5f);
    EXPECT_FLOAT_EQ(hudBarOpacity(50.0, 100.0, 0.3), 0.5f);  // not low: never dimmed
}

TEST(OverlayTexts, TheHelpPanelNamesTheKeysThePlayersActionsAreBoundTo) {
    std::array<int, playerActionCount> bindings = defaultKeyBindings();
    const std::string defaults = helpTextFor(bindings);
    EXPECT_NE(defaults.find("\nW, S, A, D\twalk forward"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("\nSpace\tuse the door"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("\nP, Pause\tpause"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("\nF12\tsave a screenshot"), std::string::npos) << defaults;
    bindings[static_cast<size_t>(PlayerAction::WalkForward)] = GLFW_KEY_UP;
    bindings[static_cast<size_t>(PlayerAction::Use)] = GLFW_KEY_LEFT_SHIFT;
    const std::string rebound = helpTextFor(bindings);
    EXPECT_NE(rebound.find("\nUp, S, A, D\twalk forward"), std::string::npos) << rebound;
    EXPECT_NE(rebound.find("\nLeft Shift\tuse the door"), std::string::npos) << rebound;
}

TEST(OverlayTexts, FormatsTheLinesItShows) {
    char line[64];
    formatLevelCard(line, sizeof line, 2);
    EXPECT_STREQ(line, "Level 2");
    formatLevelCard(line, sizeof line, 1, 83.419);
    EXPECT_STREQ(line, "Level 1\nBest 1:23.41");
    const std::pair<double, const char*> played[] = {
        {0.0, "Time played: 0:00"}, {61.9, "Time played: 1:01"}, {3600.0, "Time played: 60:00"}};
    for (const auto& [seconds, expected] : played) {
        formatTimePlayed(line, sizeof line, seconds);
        EXPECT_STREQ(line, expected) << seconds;
    }
    formatFrameCounters(line, sizeof line, true, 0.02, -1);
    EXPECT_STREQ(line, "20.0 ms  50 FPS");
    formatFrameCounters(line, sizeof line, true, 0.02, 35);
    EXPECT_STREQ(line, "20.0 ms  50 FPS\n35 objects drawn");
    formatFrameCounters(line, sizeof line, false, 0.02, 35);
    EXPECT_STREQ(line, "35 objects drawn");
    char tiny[8];
    formatFrameCounters(tiny, sizeof tiny, true, 0.02, 35);  // cut, never overrun
    EXPECT_EQ(std::string(tiny).size(), sizeof tiny - 1);
}

TEST(OverlayTexts, TheFrameRateIsTheMeanOverAQuarterSecond) {
    FrameRateMeter meter;
    for (int frame = 0; frame < 12; ++frame) {
        meter.addFrame(0.02);
    }
    EXPECT_EQ(meter.meanFrameSeconds(), 0.0);  // 0.24 s collected: nothing shown yet
    meter.addFrame(0.05);
    EXPECT_NEAR(meter.meanFrameSeconds(), 0.29 / 13.0, 1e-12);
    meter.addFrame(0.1);
    EXPECT_NEAR(meter.meanFrameSeconds(), 0.29 / 13.0, 1e-12);  // held until the next refresh
    meter.addFrame(0.2);
    EXPECT_NEAR(meter.meanFrameSeconds(), 0.15, 1e-12);
}

TEST(OverlayTexts, TheEndCardSaysEachTimeAndWhichAreNewBests) {
    const auto time = [](std::optional<double> seconds, bool newBest = false,
                         std::optional<double> previousBest = std::nullopt) {
        TimeNews news;
        news.seconds = seconds;
        news.countsForRecord = seconds.has_value();
        news.newBest = newBest;
        news.previousBest = previousBest;
        return news;
    };
    struct Case {
        const char* name;
        RunNews news;
        const char* expected;
    };
    const Case cases[] = {
        {"first records",
         {{time(61.5, true), time(70.25, true)}, time(131.75, true)},
         "Level 1\t1:01.50  New best\nLevel 2\t1:10.25  New best\nRun\t2:11.75  New best"},
        {"one level beaten",
         {{time(61.5), time(60.0, true, 70.25)}, time(121.5, true, 131.75)},
         "Level 1\t1:01.50\nLevel 2\t1:00.00  New best (was 1:10.25)\nRun\t2:01.50  New best (was 2:11.75)"},
        {"a level skipped",
         {{time(std::nullopt), time(65.0, true, 70.25)}, time(std::nullopt)},
         "Level 1\tskipped\nLevel 2\t1:05.00  New best (was 1:10.25)\nRun\tnot timed: a level was skipped"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(endCardTimesText(c.news), c.expected) << c.name;
    }
    EndCard card;
    card.show(EndCard::Kind::Congratulations, 132.0, cases[0].news);
    EXPECT_EQ(card.timesText, cases[0].expected);
    card.show(EndCard::Kind::OutOfAir, 132.0, cases[0].news);
    EXPECT_EQ(card.timesText, "");
}

TEST(OverlayTexts, AnEndCardShowsForThreeSecondsOrUntilDismissed) {
    EndCard card;
    EXPECT_FALSE(card.showing());
    card.show(EndCard::Kind::Congratulations, 75.0);
    EXPECT_EQ(card.playedSeconds, 75.0);
    card.advance(2.9);
    EXPECT_TRUE(card.showing());
    card.advance(0.2);
    EXPECT_FALSE(card.showing());
    card.show(EndCard::Kind::OutOfAir, 100.0);
    EXPECT_TRUE(card.showing());
    card.dismiss();
    EXPECT_FALSE(card.showing());
}

}  // namespace
