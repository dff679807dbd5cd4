// What the window says and when, without GL: the help panel's text, the frame-rate line, the
// played time, the level card's fade, the low-counter warnings and the use hint's words. The text
// overlay and the game read them; tests check them alone. The words are in the player's language
// (core/Translation.h), the examples below in English. Main thread only where state is kept.
#pragma once

#include "core/BestTimes.h"
#include "core/PlayerActions.h"
#include "render/TextLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The controls, as in the README's table, with the player's actions on the keys `bindings` gives
// them (GLFW key codes by action); '\t' separates key and action.
std::string helpTextFor(const std::array<int, playerActionCount>& bindings);
// The gamepad's buttons in the same form, under a "Gamepad" heading, in the player's language.
std::string gamepadHelpText();

// Seconds the level card stays fully visible, then seconds it takes to fade out.
constexpr double levelCardHoldSeconds = 2.0;
constexpr double levelCardFadeSeconds = 0.5;
// How long an end card shows unless a key ends it first.
constexpr double endCardSeconds = 3.0;

// 1 while the card holds, falling to 0 over the fade, 0 afterwards.
float levelCardOpacity(double cardAgeSeconds);

// A counter below a fifth of its maximum is low: its bar blinks and a warning shows.
bool counterIsLow(double value, double maximum);
// The blinking bar's phase: bright for the first half of every half second.
bool blinkVisible(double clockSeconds);
// A head-up display bar's opacity: its usual 0.5, dimmed in the dark phase of a low counter's blink.
float hudBarOpacity(double value, double maximum, double clockSeconds);

// "Level N", or `levelName` when given and not empty (a level played alone from its file), with "Best
// 1:23.45" beneath when the level has a best time (`bestSeconds` not negative). A name too long for the
// buffer is cut between characters, the best kept.
void formatLevelCard(char* buffer, size_t bufferSize, int32_t level, double bestSeconds = -1.0,
                     const char* levelName = nullptr);
// "Time played: M:SS" (minutes grow beyond 59).
void formatTimePlayed(char* buffer, size_t bufferSize, double playedSeconds);
// The end card's times, one line per level and one for the run, key and time apart by '\t':
// "Level 1\t1:23.45  New best (was 1:30.00)". A skipped level and the run it spoilt say so; a time
// that counts for no record (debug mode, records off) is shown alone.
std::string endCardTimesText(const RunNews& news);
// The end card's time of a level played alone, in the same form: "Time\t1:01.25  New best (was 1:10.00)".
std::string singleLevelTimesText(const TimeNews& news);
// "16.7 ms  60 FPS  1% low 48", and "412 objects drawn" beneath when drawnObjects is not negative.
void formatFrameCounters(char* buffer, size_t bufferSize, bool showFrameTime, double frameSeconds,
                         double onePercentLowFramesPerSecond, int32_t drawnObjects);

// `style` for the player's text size (settings' textScale): its glyphs, padding and wrapping width
// grown by the factor; its place stays.
TextBlockStyle scaledTextStyle(TextBlockStyle style, float textScale);

// The head-up display's labels, "Energy" over "Air" in one block right of the bars' full length: at
// the usual text size each line beside its bar, larger text spreading evenly about the bars' middle.
TextBlockStyle hudLabelsStyle(int32_t framebufferWidth, int32_t framebufferHeight, float textScale);
// The low-counter warnings at the bottom left, just above the bars and above `hudLabelsPanel` (the
// labels' drawn panel, in framebuffer pixels; empty when none was drawn).
TextBlockStyle lowCounterWarningStyle(const PixelRect& hudLabelsPanel, int32_t framebufferHeight,
                                      float textScale);
// The sound captions at the bottom centre, as wide as 0.6 of the height at the usual text size, and
// lifted above `hudLabelsPanel` when the widest caption would reach into the labels.
TextBlockStyle captionsStyle(const PixelRect& hudLabelsPanel, int32_t framebufferWidth,
                             int32_t framebufferHeight, float textScale);
