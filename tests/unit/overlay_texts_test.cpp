// The rules behind the window's words: the level card's fade, low counters and their blink, the
// formatted lines, the smoothed frame rate, the end card's countdown, the player's text size and
// where the bars' labels and the low-counter warnings go.
#include "app/overlay/EndCard.h"
#include "app/overlay/Hud.h"
#include "app/overlay/OverlayTexts.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

// The card stays fully opaque for the first 2 s and then fades linearly over 0.5 s: at 2.25 s it
// is halfway, from 2.5 s on it is 0.
TEST(OverlayTexts, TheLevelCardHoldsThenFadesOut) {
    const std::pair<double, float> cases[] = {
        {0.0, 1.0f}, {2.0, 1.0f}, {2.25, 0.5f}, {2.5, 0.0f}, {60.0, 0.0f}};
    for (const auto& [age, opacity] : cases) {
        EXPECT_FLOAT_EQ(levelCardOpacity(age), opacity) << age;
    }
}

// Low means strictly below a fifth of the maximum: 20 of 100 is not low, 19.9 is.
TEST(OverlayTexts, ACounterBelowAFifthIsLowAndItsBarBlinks) {
    EXPECT_FALSE(counterIsLow(20.0, 100.0));
    EXPECT_TRUE(counterIsLow(19.9, 100.0));
    EXPECT_TRUE(counterIsLow(-1.0, 100.0));
    // A low bar switches between opacity 0.5 and 0.1 as time passes; these readings are at 0.1 s,
    // 0.3 s and 10.6 s.
    EXPECT_FLOAT_EQ(hudBarOpacity(19.0, 100.0, 0.1), 0.5f);
    EXPECT_FLOAT_EQ(hudBarOpacity(19.0, 100.0, 0.3), 0.1f);
    EXPECT_FLOAT_EQ(hudBarOpacity(19.0, 100.0, 10.6), 0.5f);
    EXPECT_FLOAT_EQ(hudBarOpacity(50.0, 100.0, 0.3), 0.5f);  // not low: never dimmed
}

TEST(OverlayTexts, TheHelpPanelNamesTheKeysThePlayersActionsAreBoundTo) {
    // Each help line has the key names joined by ", ", then a tab, then the action. Rebinding only
    // WalkForward changes only the first name in the walking line.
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
    // A best of 83.419 s is shown as 1:23.41: the hundredths are cut, not rounded.
    formatLevelCard(line, sizeof line, 1, 83.419);
    EXPECT_STREQ(line, "Level 1\nBest 1:23.41");
    // Whole seconds are cut too (61.9 gives 1:01), and minutes keep counting past 59 (3600 s gives
    // 60:00).
    const std::pair<double, const char*> played[] = {
        {0.0, "Time played: 0:00"}, {61.9, "Time played: 1:01"}, {3600.0, "Time played: 60:00"}};
    for (const auto& [seconds, expected] : played) {
        formatTimePlayed(line, sizeof line, seconds);
        EXPECT_STREQ(line, expected) << seconds;
    }
    // A frame time of 0.02 s shows as 20.0 ms and 50 FPS, and the 1% low 38.4 shows as 38. A
    // negative object count leaves out the second line.
    formatFrameCounters(line, sizeof line, true, 0.02, 38.4, -1);
    EXPECT_STREQ(line, "20.0 ms  50 FPS  1% low 38");
    formatFrameCounters(line, sizeof line, true, 0.02, 38.4, 35);
    EXPECT_STREQ(line, "20.0 ms  50 FPS  1% low 38\n35 objects drawn");
    // With the timing turned off, only the object line is left.
    formatFrameCounters(line, sizeof line, false, 0.02, 38.4, 35);
    EXPECT_STREQ(line, "35 objects drawn");
    char tiny[8];
    // An 8-byte buffer gets the first 7 characters and the terminator.
    formatFrameCounters(tiny, sizeof tiny, true, 0.02, 38.4, 35);  // cut, never overrun
    EXPECT_EQ(std::string(tiny).size(), sizeof tiny - 1);
}

// A level played alone from its file is named on its card; a name too long for the line is cut
// between characters, its best kept.
TEST(OverlayTexts, TheLevelCardNamesALevelPlayedAlone) {
    struct Case {
        const char* name;
        double bestSeconds;
        size_t bufferSize;
        const char* expected;
    };
    // An empty or null name falls back to "Level 3". The best's tail "\nBest 1:01.25" takes 13
    // bytes and is fitted first; the name gets what is left and is cut before any character that
    // does not fit whole. With 17 bytes, 3 are left, and "Brü" needs 4 because ü takes two bytes,
    // so only "Br" shows; 18 bytes fit "Brü". With 8 bytes nothing is left for the name, and the
    // tail itself is cut to 7 bytes.
    const Case cases[] = {
        {"Deep Station", -1.0, 64, "Deep Station"},
        {"Deep Station", 61.25, 64, "Deep Station\nBest 1:01.25"},
        {"", 61.25, 64, "Level 3\nBest 1:01.25"},
        {nullptr, -1.0, 64, "Level 3"},
        {"Brücke", 61.25, 17, "Br\nBest 1:01.25"},
        {"Brücke", 61.25, 18, "Brü\nBest 1:01.25"},
        {"Brücke", -1.0, 4, "Br"},
        {"Brücke", 61.25, 8, "\nBest 1"},
    };
    for (const Case& c : cases) {
        char line[64];
        formatLevelCard(line, c.bufferSize, 3, c.bestSeconds, c.name);
        EXPECT_STREQ(line, c.expected) << (c.name ? c.name : "no name") << " in " << c.bufferSize;
    }
}

TEST(OverlayTexts, TheEndCardSaysEachTimeAndWhichAreNewBests) {
    // Builds a TimeNews that counts for the record exactly when a time is given.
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
    // Times show as m:ss.hh. "New best" gets "(was …)" only when there was an earlier best. A
    // missing level time reads "skipped", and a missing run time explains that a level was
    // skipped.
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
    // Only the congratulations card lists the times; the out-of-air card is given the same news
    // but leaves timesText empty.
    card.show(EndCard::Kind::OutOfAir, 132.0, cases[0].news);
    EXPECT_EQ(card.timesText, "");
}

TEST(OverlayTexts, TheEndCardOfALevelPlayedAloneSaysItsTimeAndWhatItMadeOfItsBest) {
    struct Case {
        const char* name;
        TimeNews news;
        const char* expected;
    };
    // "kept nowhere" does not count for a record, so even a fast time gets no best remark.
    const Case cases[] = {
        {"the first best", {61.25, true, true, std::nullopt}, "Time\t1:01.25  New best"},
        {"a best beaten", {61.25, true, true, 70.0}, "Time\t1:01.25  New best (was 1:10.00)"},
        {"slower", {75.0, true, false, 70.0}, "Time\t1:15.00"},
        {"kept nowhere", {61.25, false, false, std::nullopt}, "Time\t1:01.25"},
        {"skipped", {std::nullopt, false, false, 70.0}, "Time\tskipped"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(singleLevelTimesText(c.news), c.expected) << c.name;
    }
    EndCard card;
    card.showLevelFinished("Deep Station", cases[1].news);
    EXPECT_EQ(card.kind, EndCard::Kind::LevelFinished);
    EXPECT_EQ(card.levelName, "Deep Station");
    EXPECT_EQ(card.timesText, cases[1].expected);
    // The card lasts 3 s of advance: still up after 2.9 s, gone after 3.1 s.
    card.advance(2.9);
    EXPECT_TRUE(card.showing());
    card.advance(0.2);
    EXPECT_FALSE(card.showing());
    // A later show with no news also clears the name and times left from the level-finished card.
    card.show(EndCard::Kind::OutOfAir, 100.0);
    EXPECT_EQ(card.levelName, "");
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
    // Showing again restarts the card after it had timed out, and dismiss hides it at once.
    card.show(EndCard::Kind::OutOfAir, 100.0);
    EXPECT_TRUE(card.showing());
    card.dismiss();
    EXPECT_FALSE(card.showing());
}

// A made-up font at `pixels` with the lines as far apart, relative to the size, as DejaVu Sans's.
GlyphSet fontAt(int32_t pixels) {
    GlyphSet font;
    font.pixelSize = pixels;
    font.ascenderPixels = 0.93f * static_cast<float>(pixels);
    font.lineHeightPixels = 1.164f * static_cast<float>(pixels);
    // Every glyph is 0.6 of the pixel size wide, so the widths in the layouts depend only on the
    // character count and the size.
    for (char32_t codePoint : std::u32string(U" ?AEaeilnorgwy")) {
        GlyphMetrics glyph;
        glyph.codePoint = codePoint;
        glyph.advance = 0.6f * static_cast<float>(pixels);
        font.glyphs.push_back(glyph);
    }
    // Sorted so the set is in code-point order, whatever order the literal lists the characters
    // in.
    std::sort(font.glyphs.begin(), font.glyphs.end(),
              [](const GlyphMetrics& a, const GlyphMetrics& b) { return a.codePoint < b.codePoint; });
    return font;
}

TextLayout laidOut(const std::string& text, const TextBlockStyle& style, int32_t width, int32_t height) {
    TextLayout layout;
    // The font is built at the pixel size that textPixelSize derives from the style's glyph size
    // and the window height, so the test's own line-height sums below use the same font as the
    // layout.
    layoutTextBlock(fontAt(textPixelSize(style.glyphSize, height)), text, style, width, height, layout);
    return layout;
}

TEST(OverlayTexts, TheTextSizeGrowsGlyphsPaddingAndWrappingButNotThePlace) {
    TextBlockStyle style;
    style.glyphSize = 0.03f;
    style.padding = 0.01f;
    style.maxWidth = 1.0f;
    style.offsetY = -0.25f;
    style.anchor = Anchor::BottomRight;
    // Doubling scales the glyph size, padding and wrap width but keeps the offset and anchor, so
    // text grows in place.
    const TextBlockStyle twice = scaledTextStyle(style, 2.0f);
    EXPECT_FLOAT_EQ(twice.glyphSize, 0.06f);
    EXPECT_FLOAT_EQ(twice.padding, 0.02f);
    EXPECT_FLOAT_EQ(twice.maxWidth, 2.0f);
    EXPECT_FLOAT_EQ(twice.offsetY, -0.25f);
    EXPECT_EQ(twice.anchor, Anchor::BottomRight);
    style.maxWidth = 0.0f;  // no wrapping width stays none
    EXPECT_EQ(scaledTextStyle(style, 2.0f).maxWidth, 0.0f);
}

// The bars' labels name them beside them at every size, the warnings stay above both, and nothing
// leaves the window.
TEST(OverlayTexts, TheBarsLabelsSitBesideThemAndTheWarningsAboveThem) {
    struct Size {
        int32_t width;
        int32_t height;
    };
    // The sizes include a portrait window (480x800) and a very wide, short one (1920x400).
    for (const Size& size :
         {Size{640, 480}, Size{800, 600}, Size{1920, 1080}, Size{480, 800}, Size{1920, 400}}) {
        const auto width = static_cast<float>(size.width);
        const auto height = static_cast<float>(size.height);
        // The HUD constants are in -1 to 1 window units with y pointing up. Pixels are (u + 1) / 2
        // times the width across, and (1 - v) / 2 times the height down; for example, u = 0 in an
        // 800-wide window is 400. barsEnd is the bars' right end, and barsTop is the top edge of
        // the energy bar.
        const float barsEnd = (hudBarLeft + hudBarFullLength + 1.0f) * 0.5f * width;
        const float barsTop = (1.0f - (hudEnergyBarMiddle + 0.5f * hudBarHeight)) * 0.5f * height;
        const float energyMiddle = (1.0f - hudEnergyBarMiddle) * 0.5f * height;
        const float airMiddle = (1.0f - hudAirBarMiddle) * 0.5f * height;
        for (float textScale : {0.75f, 1.0f, 1.5f, 2.0f}) {
            const std::string context = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                        " text " + std::to_string(textScale);
            const TextLayout labels = laidOut(
                "Energy\nAir", hudLabelsStyle(size.width, size.height, textScale), size.width, size.height);
            ASSERT_EQ(labels.lineCount, 2) << context;
            EXPECT_GT(labels.panel.x, barsEnd) << context;
            EXPECT_LE(labels.panel.x + labels.panel.width, width) << context;
            EXPECT_GE(labels.panel.y, 0.0f) << context;
            EXPECT_LE(labels.panel.y + labels.panel.height, height) << context;
            // Each word on the line of its bar: "Energy" above the middle between the bars, "Air" below.
            const float lineHeight =
                fontAt(
                    textPixelSize(hudLabelsStyle(size.width, size.height, textScale).glyphSize, size.height))
                    .lineHeightPixels;
            // The padding is a fraction of the window height, rounded to whole pixels.
            const float padding =
                std::round(hudLabelsStyle(size.width, size.height, textScale).padding * height);
            // The first line's middle is the panel top plus the padding plus half a line; each
            // later line is one line height further down.
            const float energyLine = labels.panel.y + padding + 0.5f * lineHeight;
            const float airLine = energyLine + lineHeight;
            // Only at the usual text size must each word sit within 2 px of its bar's middle; at
            // other sizes the words need only stay on their own side of the midpoint between the
            // bars.
            if (textScale == 1.0f) {
                EXPECT_NEAR(energyLine, energyMiddle, 2.0f) << context;
                EXPECT_NEAR(airLine, airMiddle, 2.0f) << context;
            }
            EXPECT_LT(energyLine, 0.5f * (energyMiddle + airMiddle)) << context;
            EXPECT_GT(airLine, 0.5f * (energyMiddle + airMiddle)) << context;

            const TextLayout warnings =
                laidOut("Air low\nEnergy low", lowCounterWarningStyle(labels.panel, size.height, textScale),
                        size.width, size.height);
            EXPECT_LE(warnings.panel.y + warnings.panel.height, barsTop) << context;
            EXPECT_LE(warnings.panel.y + warnings.panel.height, labels.panel.y) << context;
            EXPECT_GE(warnings.panel.y, 0.0f) << context;

            // Captions as wide as they come never cover the labels.
            const TextLayout captions = laidOut(
                "[Flashlight click]\n[Door opening] (behind), [Door opening] (behind)",
                captionsStyle(labels.panel, size.width, size.height, textScale), size.width, size.height);
            // The captions may sit either wholly to the right of the labels or wholly above them.
            EXPECT_TRUE(captions.panel.x >= labels.panel.x + labels.panel.width ||
                        captions.panel.y + captions.panel.height <= labels.panel.y)
                << context;
            EXPECT_GE(captions.panel.y, 0.0f) << context;
        }
    }
    // Without labels (no font) the warnings keep their place just above the bars.
    EXPECT_FLOAT_EQ(lowCounterWarningStyle(PixelRect{}, 600, 1.0f).offsetY, -0.075f);
    // At the usual size the labels leave them there too.
    const TextLayout labels = laidOut("Energy\nAir", hudLabelsStyle(800, 600, 1.0f), 800, 600);
    // At 800x600 and scale 1 the labels do not push the warnings up: the offset is the same
    // -0.075.
    EXPECT_FLOAT_EQ(lowCounterWarningStyle(labels.panel, 600, 1.0f).offsetY, -0.075f);
}

}  // namespace
