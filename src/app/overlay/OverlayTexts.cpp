/*
 * Builds the overlay's strings and text-block placements as plain functions that keep no state.
 * Help texts join key or pad button names with translated action words, one '\t'-separated row per
 * line. Placements work in fractions of the framebuffer height; the labels are laid out with
 * hudLabelsStyle first, and their drawn panel then moves the warnings and captions clear of them.
 */
#include "app/overlay/OverlayTexts.h"

#include "app/input/PadCommands.h"
#include "app/overlay/Hud.h"
#include "core/KeyNames.h"
#include "core/RunTimeText.h"
#include "core/Translation.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

std::string helpTextFor(const std::array<int, playerActionCount>& bindings) {
    const auto key = [&](PlayerAction action) {
        const char* name = keyName(bindings[static_cast<size_t>(action)]);
        return std::string(name != nullptr ? name : "?");
    };
    std::string text = translated("Controls");
    // Each row starts with its own newline, so the text has no trailing one; action words are
    // marked for translation at the call and translated here.
    const auto line = [&text](const std::string& keys, const char* action) {
        text += "\n" + keys + "\t" + translated(action);
    };
    line(key(PlayerAction::WalkForward) + ", " + key(PlayerAction::WalkBackward) + ", " +
             key(PlayerAction::WalkLeft) + ", " + key(PlayerAction::WalkRight),
         translatable("walk forward, backward, left, right"));
    line(translated("mouse"), translatable("look around"));
    line(key(PlayerAction::RollTurn),
         translatable("roll 45° onto the nearer side wall (stand at least 2.7 off the corridor's middle)"));
    line(key(PlayerAction::Use), translatable("use the door or air station in front of you"));
    line(key(PlayerAction::Flashlight), translatable("flashlight on or off"));
    line(key(PlayerAction::NextLevel), translatable("skip to the next level"));
    line(key(PlayerAction::Pause) + ", Pause", translatable("pause: the menu with settings and controls"));
    line("Alt+Enter", translatable("full screen or back to the window"));
    line("Escape", translatable("quit"));
    line("Page Up, Page Down", translatable("raise or lower the minimum brightness"));
    line("1", translatable("physics debug lines on or off"));
    line("2", translatable("print the current camera's position and angles"));
    line(key(PlayerAction::Run), translatable("run (walking speed 10 instead of 5)"));
    line("F1 … F9", translatable("help, frame time, wire frame, texture filter, mipmap mode, free camera, "
                                 "drawn-object count, view-frustum culling, transparency"));
    line("F12", translatable("save a screenshot"));
    return text;
}

TextBlockStyle scaledTextStyle(TextBlockStyle style, float textScale) {
    style.glyphSize *= textScale;
    style.padding *= textScale;
    style.maxWidth *= textScale;
    return style;
}

namespace {

// The font's lines are 1.164 of its size apart, so at this size they are as far apart as the bars.
constexpr float hudLabelGlyphSize = 0.5f * (hudEnergyBarMiddle - hudAirBarMiddle) / 1.164f;
constexpr float hudLabelPadding = 0.004f;
constexpr float hudLabelGap = 0.01f;  // of the height, from the bars' full length to the labels
constexpr float warningGap = 0.003f;  // from the warnings down to the labels
// The warnings' lowest place: their panel's bottom 0.095 of the height above the window's.
constexpr float warningMargin = 0.02f;
constexpr float warningLowestOffset = -0.075f;

// A normalised device coordinate as a framebuffer pixel, x right and y down.
float pixelX(float ndc, float framebufferWidth) { return (ndc + 1.0f) * 0.5f * framebufferWidth; }
// Screen y runs down from the top: at a height of 900, NDC 1 maps to 0 and NDC -0.875 to 843.75.
float pixelY(float ndc, float framebufferHeight) { return (1.0f - ndc) * 0.5f * framebufferHeight; }

}  // namespace

// A window of no size keeps the default style. At 1600x900 the bars' full end, NDC -0.55, is pixel
// 360, so offsetX = 360/900 + 0.01 = 0.41; their middle, pixel 843.75, lies 0.4375 of the height
// below the window's middle.
TextBlockStyle hudLabelsStyle(int32_t framebufferWidth, int32_t framebufferHeight, float textScale) {
    TextBlockStyle style;
    if (framebufferWidth <= 0 || framebufferHeight <= 0) {
        return style;
    }
    const auto width = static_cast<float>(framebufferWidth);
    const auto height = static_cast<float>(framebufferHeight);
    style.glyphSize = hudLabelGlyphSize * textScale;
    style.padding = hudLabelPadding * textScale;
    style.anchor = Anchor::Left;
    style.margin = 0.0f;
    style.offsetX = pixelX(hudBarLeft + hudBarFullLength, width) / height + hudLabelGap;
    const float middle = pixelY(0.5f * (hudAirBarMiddle + hudEnergyBarMiddle), height);
    style.offsetY = (middle - 0.5f * height) / height;
    return style;
}

TextBlockStyle lowCounterWarningStyle(const PixelRect& hudLabelsPanel, int32_t framebufferHeight,
                                      float textScale) {
    TextBlockStyle style = scaledTextStyle(TextBlockStyle{}, textScale);
    style.glyphSize = 0.03f * textScale;
    style.anchor = Anchor::BottomLeft;
    style.margin = warningMargin;
    style.offsetY = warningLowestOffset;
    // bottom is the labels' top less the gap, from the top in fractions of the height; subtracting
    // 1 - margin makes it a bottom-anchored offset, and std::min keeps the higher place: labels
    // from y 800 of 900 give -0.0941, above -0.075.
    if (framebufferHeight > 0 && hudLabelsPanel.height > 0.0f) {
        const auto height = static_cast<float>(framebufferHeight);
        const float bottom = hudLabelsPanel.y / height - warningGap;
        style.offsetY = std::min(style.offsetY, bottom - (1.0f - warningMargin));
    }
    return style;
}

TextBlockStyle captionsStyle(const PixelRect& hudLabelsPanel, int32_t framebufferWidth,
                             int32_t framebufferHeight, float textScale) {
    TextBlockStyle style;
    style.glyphSize = 0.032f;
    style.anchor = Anchor::Bottom;
    style.maxWidth = 0.6f;
    style = scaledTextStyle(style, textScale);
    if (framebufferHeight <= 0 || hudLabelsPanel.height <= 0.0f) {
        return style;
    }
    const auto height = static_cast<float>(framebufferHeight);
    // widest is the widest caption panel in pixels and leftmost its left edge when centred; only
    // labels whose right edge plus the gap passes that edge lift the captions, with the same
    // bottom arithmetic as the warnings.
    const float widest = (style.maxWidth + 2.0f * style.padding) * height;
    const float leftmost = (static_cast<float>(framebufferWidth) - widest) * 0.5f;
    if (hudLabelsPanel.x + hudLabelsPanel.width + warningGap * height > leftmost) {
        style.offsetY = hudLabelsPanel.y / height - warningGap - (1.0f - style.margin);
    }
    return style;
}

std::string gamepadHelpText() {
    // The buttons' names come from the pad's button table, as the keys' from the bindings.
    struct ButtonRow {
        KeyCommand command;
        const char* action;
    };
    // Built once; the action words stay English in the table and are translated on each call.
    static const ButtonRow buttonRows[] = {
        {KeyCommand::UseObject, translatable("use the door or air station in front of you")},
        {KeyCommand::StartTurn, translatable("roll 45° onto the nearer side wall")},
        {KeyCommand::ToggleFlashlight, translatable("flashlight on or off")},
        {KeyCommand::ToggleRun, translatable("run")},
        {KeyCommand::ToggleHelp, translatable("help on or off")},
    };
    std::string text = translated("Gamepad");
    const auto line = [&text](const std::string& controls, const std::string& action) {
        text += "\n" + controls + "\t" + action;
    };
    line(translated("left stick"), translated("walk; the further, the faster"));
    line(translated("right stick"), translated("look around"));
    for (const ButtonRow& row : buttonRows) {
        line(padButtonsFor(row.command), translated(row.action));
    }
    // The two %s take the pad buttons bound to the menu's Enter and Escape keys.
    line(padButtonsFor(KeyCommand::Pause),
         filledIn(translated("pause: the menu (D-pad to pick, %s to choose, %s to go back)"),
                  padButtonsForMenuKey(GLFW_KEY_ENTER).c_str(),
                  padButtonsForMenuKey(GLFW_KEY_ESCAPE).c_str()));
    return text;
}

// Ages up to the hold, and any negative age, give 1; then the fade is linear: at 2.25 seconds
// faded is 0.5 and so is the opacity, and from 2.5 seconds on it is 0.
float levelCardOpacity(double cardAgeSeconds) {
    if (cardAgeSeconds <= levelCardHoldSeconds) {
        return 1.0f;
    }
    const double faded = (cardAgeSeconds - levelCardHoldSeconds) / levelCardFadeSeconds;
    return faded >= 1.0 ? 0.0f : static_cast<float>(1.0 - faded);
}

// Strictly below: with a maximum of 100, 19.9 is low and 20 is not.
bool counterIsLow(double value, double maximum) { return value < maximum / 5.0; }

// At clock 1.3, fmod gives 0.3, the dark phase; a negative clock gives a negative remainder, which
// counts as bright.
bool blinkVisible(double clockSeconds) { return std::fmod(clockSeconds, 0.5) < 0.25; }

// 0.1 during the dark phase, so the bar blinks without vanishing.
float hudBarOpacity(double value, double maximum, double clockSeconds) {
    return counterIsLow(value, maximum) && !blinkVisible(clockSeconds) ? 0.1f : 0.5f;
}

namespace {

// How many bytes of the UTF-8 `text` fit in `room` without cutting a character.
size_t wholeCharactersIn(const char* text, size_t room) {
    // Past room, the cut backs off over UTF-8 continuation bytes (10xxxxxx) to land on a
    // character's first byte: a two-byte character at bytes 3 and 4 with room 4 keeps 3 bytes.
    size_t length = std::strlen(text);
    if (length <= room) {
        return length;
    }
    length = room;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

}  // namespace

void formatLevelCard(char* buffer, size_t bufferSize, int32_t level, double bestSeconds,
                     const char* levelName) {
    if (bufferSize == 0) {
        return;
    }
    // bestLine stays empty without a best time, so the card is the name alone; otherwise it begins
    // with the newline that puts the best beneath.
    char bestLine[64] = "";
    if (bestSeconds >= 0.0) {
        char best[32];
        formatRunTime(best, sizeof best, bestSeconds);
        bestLine[0] = '\n';
        std::snprintf(bestLine + 1, sizeof bestLine - 1, translated("Best %s"), best);
    }
    char levelLine[64];
    if (levelName == nullptr || *levelName == '\0') {
        std::snprintf(levelLine, sizeof levelLine, translated("Level %d"), static_cast<int>(level));
        levelName = levelLine;
    }
    const size_t bestLength = std::strlen(bestLine);
    // The name's room is what remains after the terminator and the best line, 0 when the best
    // fills the buffer; the test keeps the unsigned subtraction from wrapping.
    const size_t room = bufferSize - 1 > bestLength ? bufferSize - 1 - bestLength : 0;
    std::snprintf(buffer, bufferSize, "%.*s%s", static_cast<int>(wholeCharactersIn(levelName, room)),
                  levelName, bestLine);
}

namespace {

std::string runTimeText(double seconds) {
    char text[32];
    formatRunTime(text, sizeof text, seconds);
    return text;
}

// A time never set shows the translated `missing` words; a new best appends its note, and the
// previous best only when one existed.
std::string timeNewsText(const TimeNews& news, const char* missing) {
    if (!news.seconds) {
        return translated(missing);
    }
    std::string text = runTimeText(*news.seconds);
    if (news.newBest) {
        text += std::string("  ") + translated("New best");
        if (news.previousBest) {
            text += " " + filledIn(translated("(was %s)"), runTimeText(*news.previousBest).c_str());
        }
    }
    return text;
}

}  // namespace

std::string endCardTimesText(const RunNews& news) {
    std::string text;
    for (size_t level = 0; level < news.levels.size(); ++level) {
        text += filledIn(translated("Level %d"), static_cast<int>(level + 1)) + "\t" +
                timeNewsText(news.levels[level], translatable("skipped")) + "\n";
    }
    return text + translatedIn("end card: the whole run", "Run") + "\t" +
           timeNewsText(news.run, translatable("not timed: a level was skipped"));
}

std::string singleLevelTimesText(const TimeNews& news) {
    return std::string(translatedIn("end card: a level played alone", "Time")) + "\t" +
           timeNewsText(news, translatable("skipped"));
}

void formatTimePlayed(char* buffer, size_t bufferSize, double playedSeconds) {
    // Negative times count as 0 and fractions are dropped: 3725.9 seconds gives 3725, shown as
    // 62:05.
    const auto wholeSeconds = static_cast<long>(playedSeconds > 0.0 ? playedSeconds : 0.0);
    char time[32];
    std::snprintf(time, sizeof time, "%ld:%02ld", wholeSeconds / 60, wholeSeconds % 60);
    std::snprintf(buffer, bufferSize, translated("Time played: %s"), time);
}

void formatFrameCounters(char* buffer, size_t bufferSize, bool showFrameTime, double frameSeconds,
                         double onePercentLowFramesPerSecond, int32_t drawnObjects) {
    char timeLine[96] = "";
    if (showFrameTime) {
        // A frame time of 0 or less shows 0 FPS instead of dividing by zero; 0.0167 seconds shows
        // 16.7 ms and 60 FPS.
        const double framesPerSecond = frameSeconds > 0.0 ? 1.0 / frameSeconds : 0.0;
        char low[48];
        std::snprintf(low, sizeof low, translated("1%% low %.0f"), onePercentLowFramesPerSecond);
        std::snprintf(timeLine, sizeof timeLine, "%.1f ms  %.0f FPS  %s", frameSeconds * 1000.0,
                      framesPerSecond, low);
    }
    char objectsLine[64] = "";
    if (drawnObjects >= 0) {
        std::snprintf(objectsLine, sizeof objectsLine, translated("%d objects drawn"),
                      static_cast<int>(drawnObjects));
    }
    // The newline goes in only when both lines exist; with frame time off and a negative count the
    // buffer ends up empty.
    std::snprintf(buffer, bufferSize, "%s%s%s", timeLine, showFrameTime && drawnObjects >= 0 ? "\n" : "",
                  objectsLine);
}
