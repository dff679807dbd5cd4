/*
 * Builds the words and numbers drawn over the game: the keyboard and gamepad help, the level card
 * with its fade, the blinking of low HUD bars, the end card's per-level times, the played time and
 * the frame counters. The help text names each action's bound key through the bindings array,
 * indexed by PlayerAction. The time texts share formatRunTime. EndCard::show fills the card and
 * EndCard::advance counts it down each frame until it returns to Kind::None. FrameRateMeter sums
 * frame times and publishes their average once enough time has gathered.
 */
#include "app/OverlayTexts.h"

#include "core/KeyNames.h"
#include "core/RunTimeText.h"
#include "core/Translation.h"

#include <cmath>
#include <cstdio>

std::string helpTextFor(const std::array<int, playerActionCount>& bindings) {
    const auto key = [&](PlayerAction action) {
        // `bindings` is indexed by the action's underlying value; a key code with no name shows as
        // "?" so the row still reads.
        const char* name = keyName(bindings[static_cast<size_t>(action)]);
        return std::string(name != nullptr ? name : "?");
    };
    return "Controls\n" + key(PlayerAction::WalkForward) + ", " + key(PlayerAction::WalkBackward) + ", " +
           key(PlayerAction::WalkLeft) + ", " + key(PlayerAction::WalkRight) +
           "\twalk forward, backward, left, right\n"
           "mouse\tlook around\n" +
           key(PlayerAction::RollTurn) +
           "\troll 45° onto the nearer side wall (stand at least 2.7 off the corridor's middle)\n" +
           key(PlayerAction::Use) + "\tuse the door or air station in front of you\n" +
           key(PlayerAction::Flashlight) + "\tflashlight on or off\n" + key(PlayerAction::NextLevel) +
           "\tskip to the next level\n" + key(PlayerAction::Pause) +
           ", Pause\tpause: the menu with settings and controls\n"
           "Alt+Enter\tfull screen or back to the window\n"
           "Escape\tquit\n"
           "Page Up, Page Down\traise or lower the minimum brightness\n"
           "1\tphysics debug lines on or off\n"
           "2\tprint the current camera's position and angles\n" +
           key(PlayerAction::Run) +
           "\trun (walking speed 10 instead of 5)\n"
           "F1 … F9\thelp, frame time, wire frame, texture filter, mipmap mode, free camera, drawn-object "
           "count, view-frustum culling, transparency\n"
           "F12\tsave a screenshot";
}

std::string gamepadHelpText() {
    // Each cell, the button letters included, goes through `translated` when the text is built, so
    // every call follows the language in force at that moment.
    static const char* const rows[][2] = {
        {translatable("left stick"), translatable("walk; the further, the faster")},
        {translatable("right stick"), translatable("look around")},
        {"A", translatable("use the door or air station in front of you")},
        {"B", translatable("roll 45° onto the nearer side wall")},
        {"X", translatable("flashlight on or off")},
        {translatable("left stick click, LB"), translatable("run")},
        {"Start", translatable("pause: the menu (D-pad to pick, A to choose, B to go back)")},
        {"Back", translatable("help on or off")},
    };
    std::string text = translated("Gamepad");
    for (const auto& row : rows) {
        text += std::string("\n") + translated(row[0]) + "\t" + translated(row[1]);
    }
    return text;
}

float levelCardOpacity(double cardAgeSeconds) {
    // Fully shown for the hold time, then a straight fall to zero over levelCardFadeSeconds. For
    // example, an age of hold plus half the fade gives faded 0.5 and an opacity of 0.5.
    if (cardAgeSeconds <= levelCardHoldSeconds) {
        return 1.0f;
    }
    const double faded = (cardAgeSeconds - levelCardHoldSeconds) / levelCardFadeSeconds;
    // Ages at or past the end of the fade give exactly 0, never a negative opacity.
    return faded >= 1.0 ? 0.0f : static_cast<float>(1.0 - faded);
}

// Low means below a fifth of the maximum: with a maximum of 100, a value of 19.9 is low and 20 is
// not.
bool counterIsLow(double value, double maximum) { return value < maximum / 5.0; }

// The blink has a half-second period and shows for its first quarter second. For example, 1.3 s
// gives fmod 0.3, which is hidden.
bool blinkVisible(double clockSeconds) { return std::fmod(clockSeconds, 0.5) < 0.25; }

float hudBarOpacity(double value, double maximum, double clockSeconds) {
    // A low counter alternates between 0.5 and 0.1 with the blink; a counter that is not low stays
    // at 0.5.
    return counterIsLow(value, maximum) && !blinkVisible(clockSeconds) ? 0.1f : 0.5f;
}

void formatLevelCard(char* buffer, size_t bufferSize, int32_t level, double bestSeconds) {
    // A negative best time means no best is recorded, so the card shows only the level number.
    if (bestSeconds < 0.0) {
        std::snprintf(buffer, bufferSize, "Level %d", static_cast<int>(level));
        return;
    }
    char best[32];
    formatRunTime(best, sizeof best, bestSeconds);
    std::snprintf(buffer, bufferSize, "Level %d\nBest %s", static_cast<int>(level), best);
}

namespace {

std::string runTimeText(double seconds) {
    char text[32];
    formatRunTime(text, sizeof text, seconds);
    return text;
}

std::string timeNewsText(const TimeNews& news, const char* missing) {
    // A level with no time, such as one that was skipped, gets the caller's `missing` text in
    // place of a time.
    if (!news.seconds) {
        return missing;
    }
    std::string text = runTimeText(*news.seconds);
    if (news.newBest) {
        text += "  New best";
        // With no earlier best, the new best is shown without the "was" part.
        if (news.previousBest) {
            text += " (was " + runTimeText(*news.previousBest) + ")";
        }
    }
    return text;
}

}  // namespace

std::string endCardTimesText(const RunNews& news) {
    std::string text;
    // Levels are numbered from 1 by their position in `news.levels`.
    for (size_t level = 0; level < news.levels.size(); ++level) {
        text +=
            "Level " + std::to_string(level + 1) + "\t" + timeNewsText(news.levels[level], "skipped") + "\n";
    }
    return text + "Run\t" + timeNewsText(news.run, "not timed: a level was skipped");
}

void formatTimePlayed(char* buffer, size_t bufferSize, double playedSeconds) {
    // A negative time counts as zero, and fractions are cut off: 125.7 s gives "2:05".
    const auto wholeSeconds = static_cast<long>(playedSeconds > 0.0 ? playedSeconds : 0.0);
    std::snprintf(buffer, bufferSize, "Time played: %ld:%02ld", wholeSeconds / 60, wholeSeconds % 60);
}

void formatFrameCounters(char* buffer, size_t bufferSize, bool showFrameTime, double frameSeconds,
                         int32_t drawnObjects) {
    int written = 0;
    if (showFrameTime) {
        // A zero or negative frame time shows 0 FPS instead of dividing by zero.
        const double framesPerSecond = frameSeconds > 0.0 ? 1.0 / frameSeconds : 0.0;
        written =
            std::snprintf(buffer, bufferSize, "%.1f ms  %.0f FPS", frameSeconds * 1000.0, framesPerSecond);
    }
    // snprintf returns the length it would have written, so the check keeps the offset inside the
    // buffer when the first line was cut short. A negative drawnObjects means there is no count to
    // show.
    if (drawnObjects >= 0 && written >= 0 && static_cast<size_t>(written) < bufferSize) {
        std::snprintf(buffer + written, bufferSize - static_cast<size_t>(written), "%s%d objects drawn",
                      showFrameTime ? "\n" : "", static_cast<int>(drawnObjects));
    } else if (!showFrameTime && bufferSize > 0) {
        buffer[0] = '\0';
    }
}

void FrameRateMeter::addFrame(double frameSeconds) {
    // Frames are gathered until their total reaches refreshSeconds. Their mean then becomes
    // `published`, which keeps that value until the next refresh.
    collectedSeconds += frameSeconds;
    ++collectedFrames;
    if (collectedSeconds >= refreshSeconds) {
        published = collectedSeconds / collectedFrames;
        collectedSeconds = 0.0;
        collectedFrames = 0;
    }
}

void EndCard::show(Kind shown, double played, const RunNews& runTimes) {
    kind = shown;
    // Only the congratulations card lists times; the other kinds clear any text left from an
    // earlier card.
    timesText = shown == Kind::Congratulations ? endCardTimesText(runTimes) : std::string();
    secondsLeft = endCardSeconds;
    playedSeconds = played;
}

void EndCard::advance(double frameSeconds) {
    secondsLeft -= frameSeconds;
    // The card ends in the frame that takes secondsLeft to zero or below.
    if (secondsLeft <= 0.0) {
        kind = Kind::None;
    }
}
