// The game's words in its window: the help panel (F1), frame time with its graph and drawn objects (F2, F7),
// the level card, the use hint, the crosshair, the run timer, a passing notice, the labels of the
// head-up display's bars, the low air and energy warnings, the sound captions and the end cards, all
// in the player's text size (settings' textScale) and kept inside the window. Held by the Game,
// created and destroyed while its GL context is current; main thread only. Drawing keeps no
// per-frame allocations: texts are formatted into fixed buffers.
#pragma once

#include "app/input/LastInputDevice.h"
#include "app/overlay/EndCard.h"
#include "app/overlay/FrameRateMeter.h"
#include "app/overlay/FrameTimeGraph.h"
#include "app/overlay/Notice.h"
#include "app/overlay/OverlayTexts.h"
#include "core/GhostRules.h"
#include "render/TextRenderer.h"

#include <cstdint>

// Everything one playing frame shows.
struct OverlayFrame {
    int32_t framebufferWidth = 0;
    int32_t framebufferHeight = 0;
    bool showHelp = false;
    bool showFrameTime = false;
    bool showDrawnObjects = false;
    int32_t drawnObjects = 0;
    int32_t level = 1;
    double levelCardAgeSeconds = 0.0;
    double levelBestSeconds = -1.0;   // the level's best time for its card; negative: none yet
    const char* levelName = nullptr;  // a level played alone: its name on the card; null: "Level N"
    const char* useHint = nullptr;    // null: nothing usable within reach
    const char* notice = nullptr;     // null: no passing message
    NoticeTone noticeTone = NoticeTone::Warning;
    double timerSeconds = -1.0;  // the level's running time; negative: no timer
    int32_t splitLevel = 0;      // the level whose split shows under the timer; 0: none
    double splitSeconds = -1.0;  // its time; negative: it set no time (skipped)
    // The split against the level's ghost at the door just opened or the exit just reached, shown
    // above the timer's place; null: none.
    const char* ghostSplit = nullptr;
    SplitSide ghostSplitSide = SplitSide::Even;
    bool airLow = false;
    bool energyLow = false;
    const char* captions = nullptr;  // the sounds heard, a line each, newest last; null: none
    bool gamepadConnected = false;   // the help panel lists the pad's buttons too
    // The help panel and the use hint name the keys, or the pad's buttons alone after a pad input.
    InputDevice lastDevice = InputDevice::KeyboardAndMouse;
};

class TextOverlay {
public:
    // Loads the text shaders and DejaVu Sans, found through fontconfig.
    TextOverlay();

    // Feeds the frame-rate meter with the last frame's wall time in seconds.
    void countFrame(double frameSeconds) { meter.addFrame(frameSeconds); }
    void drawPlaying(const OverlayFrame& frame);
    // The end card alone on a cleared picture.
    void drawEndCard(const EndCard& card, int32_t framebufferWidth, int32_t framebufferHeight);

    TextRenderer text;

private:
    void drawCrosshair(int32_t framebufferWidth, int32_t framebufferHeight);
    // The level's running time, with the last level's split above it for a while after a change.
    // Returns its drawn panel (framebuffer pixels).
    PixelRect drawTimer(const OverlayFrame& frame);
    // The split against the ghost above `timerPanel` (empty when no timer shows), green when ahead
    // and red when behind.
    void drawGhostSplit(const OverlayFrame& frame, const PixelRect& timerPanel);
    // F2's graph under the counters' drawn panel (framebuffer pixels).
    void drawFrameTimeGraph(const PixelRect& countersPanel, int32_t framebufferHeight);

    FrameRateMeter meter;
    FrameTimeGraph graph;
    char line[160] = {};
    std::string helpPanel;                                   // the help text for helpBindings
    std::array<int, playerActionCount> helpBindings{};       // GLFW key codes by action
    bool helpForGamepad = false;                             // whether helpPanel lists the pad's buttons
    InputDevice helpDevice = InputDevice::KeyboardAndMouse;  // whose words helpPanel is in
};
