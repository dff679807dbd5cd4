/*
 * Draws the window's text and rectangles through one text drawer, each screen between beginDrawing
 * and endDrawing. drawPlaying lays out its blocks in an order where drawn panels place later ones:
 * the HUD labels move the warnings and captions, the timer moves the ghost split, and the frame
 * counters place the graph. drawEndCard stacks title, detail and times, each below the one before.
 * The line buffer is shared scratch for every formatted block, and the help text is kept between
 * frames.
 */
#include "app/overlay/TextOverlay.h"

#include "core/RunTimeText.h"
#include "core/Settings.h"
#include "core/Translation.h"

#include "render/FontLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Panel alpha 165 of 255 lets the scene show through behind every text block.
constexpr Rgba panelColor{0, 0, 0, 165};
constexpr Rgba textColor{240, 240, 240, 255};
constexpr Rgba hintColor{255, 226, 140, 255};
constexpr Rgba warningColor{255, 110, 90, 255};
constexpr Rgba aheadColor{120, 235, 140, 255};

TextBlockStyle style(float glyphSize, Anchor anchor, float offsetY = 0.0f) {
    TextBlockStyle made;
    made.glyphSize = glyphSize;
    made.anchor = anchor;
    made.offsetY = offsetY;
    return made;
}

const TextBlockStyle helpStyle = [] {
    TextBlockStyle made = style(0.026f, Anchor::TopLeft);
    made.tabStopEms = 11.5f;  // past the longest key name, "Page Up, Page Down"
    made.maxWidth = 1.05f;
    return made;
}();
const TextBlockStyle countersStyle = style(0.03f, Anchor::TopRight);
const TextBlockStyle levelCardStyle = style(0.07f, Anchor::Centre, -0.25f);
const TextBlockStyle useHintStyle = style(0.035f, Anchor::Centre, 0.12f);
// Top centre, clear of the help panel's first lines at the top left.
const TextBlockStyle noticeStyle = style(0.035f, Anchor::Centre, -0.42f);
// Bottom right, away from the head-up display's bars at the bottom left.
const TextBlockStyle timerStyle = style(0.035f, Anchor::BottomRight);
const TextBlockStyle endTitleStyle = style(0.09f, Anchor::Centre, -0.05f);
const TextBlockStyle endDetailStyle = style(0.04f, Anchor::Centre, 0.07f);
const TextBlockStyle endTimesStyle = [] {
    TextBlockStyle made = style(0.035f, Anchor::Centre, 0.27f);
    made.tabStopEms = 5.5f;  // past "Level 2" and the French "Niveau 2"
    return made;
}();
// Between the end card's blocks where larger text pushes each below the one above.
constexpr float endCardGap = 0.01f;

// Without an installed file the family's name goes to the drawer, so its message names what is missing.
std::string textFont() {
    const std::string family = "DejaVu Sans";
    return findFontFile(family).value_or(family);
}

// `made` for the player's text size.
TextBlockStyle sized(const TextBlockStyle& made) { return scaledTextStyle(made, settings.textScale); }

// `made` with its top no higher than `gap` (of the height) below `above`, a drawn panel.
TextBlockStyle below(TextBlockStyle made, const PixelRect& above, float gap, int32_t framebufferHeight) {
    // minTop in fractions of the height: a panel from y 400, 100 high, in a 900-pixel window gives
    // 0.556 plus the gap.
    made.minTop = (above.y + above.height) / static_cast<float>(framebufferHeight) + gap;
    return made;
}

// Only the alpha fades: alpha 165 at opacity 0.5 is 82.5, rounded to 83.
Rgba faded(Rgba color, float opacity) {
    color.alpha = static_cast<uint8_t>(std::lround(color.alpha * opacity));
    return color;
}

}  // namespace

TextOverlay::TextOverlay() : text(textFont()) {}

void TextOverlay::drawPlaying(const OverlayFrame& frame) {
    // A framebuffer of no size returns before beginDrawing, so nothing is begun without an end.
    if (frame.framebufferHeight <= 0 || frame.framebufferWidth <= 0) {
        return;
    }
    text.beginDrawing(frame.framebufferWidth, frame.framebufferHeight);
    drawCrosshair(frame.framebufferWidth, frame.framebufferHeight);
    const float cardOpacity = levelCardOpacity(frame.levelCardAgeSeconds);
    if (cardOpacity > 0.0f) {
        formatLevelCard(line, sizeof line, frame.level, frame.levelBestSeconds, frame.levelName);
        text.drawBlock(line, sized(levelCardStyle), faded(panelColor, cardOpacity),
                       faded(textColor, cardOpacity));
    }
    if (frame.useHint != nullptr) {
        text.drawBlock(frame.useHint, sized(useHintStyle), panelColor, hintColor);
    }
    // With no run timer the panel stays empty, and the ghost split keeps the timer's own place.
    const PixelRect timerPanel = frame.timerSeconds >= 0.0 ? drawTimer(frame) : PixelRect{};
    if (frame.ghostSplit != nullptr) {
        drawGhostSplit(frame, timerPanel);
    }
    if (frame.notice != nullptr) {
        text.drawBlock(frame.notice, sized(noticeStyle), panelColor,
                       frame.noticeTone == NoticeTone::Warning ? warningColor : hintColor);
    }
    // The bars say what they are in words too, not by their colour alone.
    std::snprintf(line, sizeof line, "%s\n%s", translated("Energy"), translated("Air"));
    // The labels are drawn whether or not a counter is low, and before the warnings and captions,
    // which need their panel.
    const PixelRect labels =
        text.drawBlock(line,
                       hudLabelsStyle(frame.framebufferWidth, frame.framebufferHeight, settings.textScale),
                       panelColor, textColor)
            .panel;
    // Air low comes first; the newline goes in only when both are low.
    if (frame.airLow || frame.energyLow) {
        std::snprintf(line, sizeof line, "%s%s%s", frame.airLow ? translated("Air low") : "",
                      frame.airLow && frame.energyLow ? "\n" : "",
                      frame.energyLow ? translated("Energy low") : "");
        text.drawBlock(line, lowCounterWarningStyle(labels, frame.framebufferHeight, settings.textScale),
                       panelColor, warningColor);
    }
    if (frame.captions != nullptr) {
        text.drawBlock(
            frame.captions,
            captionsStyle(labels, frame.framebufferWidth, frame.framebufferHeight, settings.textScale),
            panelColor, textColor);
    }
    // The counters go over the help panel where a narrow window makes them meet.
    if (frame.showHelp) {
        // Made again only when a binding, the pad or the device touched last changed, so a frame
        // with the panel does not allocate.
        if (helpBindings != settings.keyBindings || helpForGamepad != frame.gamepadConnected ||
            helpDevice != frame.lastDevice || helpPanel.empty()) {
            helpBindings = settings.keyBindings;
            helpForGamepad = frame.gamepadConnected;
            helpDevice = frame.lastDevice;
            // The pad as last device shows only the pad's rows; otherwise the keyboard's rows,
            // followed by the pad's when one is connected.
            if (helpDevice == InputDevice::Gamepad) {
                helpPanel = gamepadHelpText();
            } else {
                helpPanel = helpTextFor(helpBindings);
                if (helpForGamepad) {
                    helpPanel += "\n" + gamepadHelpText();
                }
            }
        }
        text.drawBlock(helpPanel, sized(helpStyle), panelColor, textColor);
    }
    if (frame.showFrameTime || frame.showDrawnObjects) {
        // The counters show the meter's mean frame time, not this frame's alone.
        formatFrameCounters(line, sizeof line, frame.showFrameTime, meter.meanFrameSeconds(),
                            meter.onePercentLowFramesPerSecond(),
                            frame.showDrawnObjects ? frame.drawnObjects : -1);
        const PixelRect counters = text.drawBlock(line, sized(countersStyle), panelColor, textColor).panel;
        // The graph hangs under the counters only for frame time, not for the object count alone.
        if (frame.showFrameTime) {
            drawFrameTimeGraph(counters, frame.framebufferHeight);
        }
    }
    text.endDrawing();
}

void TextOverlay::drawEndCard(const EndCard& card, int32_t framebufferWidth, int32_t framebufferHeight) {
    // A card that is not showing draws nothing and begins no drawing.
    if (framebufferHeight <= 0 || framebufferWidth <= 0 || !card.showing()) {
        return;
    }
    text.beginDrawing(framebufferWidth, framebufferHeight);
    if (card.kind == EndCard::Kind::OutOfAir) {
        text.drawBlock(translated("Out of air"), sized(endTitleStyle), panelColor, warningColor);
    } else {
        // A level played alone shows its name where the run shows the time played.
        const bool alone = card.kind == EndCard::Kind::LevelFinished;
        const char* title = alone ? translated("Level finished") : translated("Congratulations");
        // detailText views either the card's level name or, for a run, line once formatTimePlayed
        // has filled it.
        std::string_view detailText = card.levelName;
        if (!alone) {
            formatTimePlayed(line, sizeof line, card.playedSeconds);
            detailText = line;
        }
        // Each drawn panel feeds the next block's minTop through below, so the three blocks stack
        // downward.
        const PixelRect titlePanel = text.drawBlock(title, sized(endTitleStyle), panelColor, textColor).panel;
        const PixelRect detail =
            text.drawBlock(detailText,
                           below(sized(endDetailStyle), titlePanel, endCardGap, framebufferHeight),
                           panelColor, textColor)
                .panel;
        text.drawBlock(card.timesText, below(sized(endTimesStyle), detail, endCardGap, framebufferHeight),
                       panelColor, textColor);
    }
    text.endDrawing();
}

void TextOverlay::drawCrosshair(int32_t framebufferWidth, int32_t framebufferHeight) {
    // A light dot in a dark rim, so it shows on the lit door and on the dark corridor alike.
    const auto height = static_cast<float>(framebufferHeight);
    // Sizes follow the height with pixel floors: at 1080 the dot is round(7.56) = 8 and the rim 8
    // + 2 * 3 = 14, both centred on the floored middle; the rim is listed first so the dot covers
    // it.
    const float dot = std::max(2.0f, std::round(0.007f * height));
    const float rim = dot + 2.0f * std::max(1.0f, std::round(0.003f * height));
    const float centreX = std::floor(static_cast<float>(framebufferWidth) * 0.5f);
    const float centreY = std::floor(height * 0.5f);
    const PixelRect rectangles[] = {
        {centreX - std::floor(rim * 0.5f), centreY - std::floor(rim * 0.5f), rim, rim},
        {centreX - std::floor(dot * 0.5f), centreY - std::floor(dot * 0.5f), dot, dot},
    };
    const Rgba colors[] = {{0, 0, 0, 170}, {255, 255, 255, 220}};
    text.drawRectangles(rectangles, colors, 2);
}

PixelRect TextOverlay::drawTimer(const OverlayFrame& frame) {
    char time[32];
    formatRunTime(time, sizeof time, frame.timerSeconds);
    // Split level 0 means no splits, so the panel holds the run time alone; otherwise "Level N
    // split" sits above the run time, the split "--" while negative.
    if (frame.splitLevel == 0) {
        return text.drawBlock(time, sized(timerStyle), panelColor, textColor).panel;
    }
    char split[32] = "--";
    if (frame.splitSeconds >= 0.0) {
        formatRunTime(split, sizeof split, frame.splitSeconds);
    }
    char level[64];
    std::snprintf(level, sizeof level, translated("Level %d"), static_cast<int>(frame.splitLevel));
    std::snprintf(line, sizeof line, "%s  %s\n%s", level, split, time);
    return text.drawBlock(line, sized(timerStyle), panelColor, textColor).panel;
}

void TextOverlay::drawGhostSplit(const OverlayFrame& frame, const PixelRect& timerPanel) {
    TextBlockStyle placed = sized(timerStyle);
    if (timerPanel.height > 0.0f) {
        const auto height = static_cast<float>(frame.framebufferHeight);
        // Lifts the block by the distance from the timer panel's top to the window's bottom, gives
        // back the margin the anchor already keeps, and adds the gap, so it sits just above the
        // timer.
        placed.offsetY = -(height - timerPanel.y) / height + placed.margin - endCardGap;
    }
    // Green when ahead, the warning red when behind, plain text otherwise.
    const Rgba color = frame.ghostSplitSide == SplitSide::Ahead    ? aheadColor
                       : frame.ghostSplitSide == SplitSide::Behind ? warningColor
                                                                   : textColor;
    text.drawBlock(frame.ghostSplit, placed, panelColor, color);
}

void TextOverlay::drawFrameTimeGraph(const PixelRect& countersPanel, int32_t framebufferHeight) {
    const auto height = static_cast<float>(framebufferHeight);
    const float right = countersPanel.x + countersPanel.width;
    // The graph is 0.4 of the height wide but never wider than the space left of the counters'
    // right edge, so it cannot start left of the window; at a height of 900 it is 360 wide, 90
    // high and 9 below the counters.
    const float width = std::min(std::round(0.4f * height), std::floor(right));
    const float gap = std::round(0.01f * height);
    graph.layOut(meter, {right - width, countersPanel.y + countersPanel.height + gap, width,
                         std::round(0.1f * height)});
    // Drawn after layOut fills the graph's arrays for this frame.
    text.drawRectangles(graph.rectangles(), graph.colors(), graph.count());
}
