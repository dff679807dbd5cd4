/*
 * Starts a game in the window that is already open, runs the main loop's set-up while the game is
 * not yet running, marks it running and times one frame of the route's step. It reads the start-up
 * record before and after that frame, so the glyph atlas work done inside the first frame can be
 * reported apart from the font work of the build. printStartup prints the total against the 1000
 * ms aim, then each step, and derives the level build's rest by subtracting the steps timed on the
 * main thread from the build time.
 */
#include "StartupReport.h"

#include "RouteReplay.h"
#include "playthrough_route.h"

#include "app/game/Game.h"
#include "core/FrameState.h"

#include <cstdio>

StartupRun measureStartup(Window& window, double windowMs) {
    StartupRun run;
    run.windowMs = windowMs;
    const auto gameStart = StartupClock::now();
    Game* started = startGame(window);
    // Not running yet, so this is only the loop's set-up: viewport, captured and centred cursor.
    started->mainLoop();
    started->running = true;
    // gameBuiltMs covers startGame and the loop's set-up but not the first frame, which is timed
    // on its own below.
    run.gameBuiltMs = millisecondsSince(gameStart);
    // The font time before the frame is kept so the difference afterwards is what the first frame
    // spent. For example, 30 ms before and 42 ms after gives firstFrameFontMs 12.
    const double fontBeforeMs = startupTimesSoFar().fontMs;
    const auto frameStart = StartupClock::now();
    started->runFrame(routeFrameSeconds);
    run.firstFrameMs = millisecondsSince(frameStart);
    // Read after the frame, so each step holds everything recorded up to and including the first
    // frame.
    run.steps = startupTimesSoFar();
    run.firstFrameFontMs = run.steps.fontMs - fontBeforeMs;
    // The game and the shared frame state are cleared here, so the caller can start another game
    // in the same window.
    delete started;
    resetFrameState();
    return run;
}

void printStartup(std::ostream& out, const StartupRun& run) {
    char line[200];
    // totalMs adds the window, the build and the first frame. For example, 250 + 600 + 90 ms gives
    // 940.0 ms, which prints "met".
    std::snprintf(line, sizeof line, "start-up to first frame     %7.1f ms  aim < 1000 ms  %s\n",
                  run.totalMs(), run.totalMs() < 1000.0 ? "met" : "MISSED");
    out << line;
    std::snprintf(line, sizeof line, "  window and GL %.1f ms, game built %.1f ms, first frame %.1f ms\n",
                  run.windowMs, run.gameBuiltMs, run.firstFrameMs);
    out << line;
    const StartupTimes& steps = run.steps;
    // What the game build spent on the main thread in the steps timed apart; the sound device opens
    // on a thread of its own beside it.
    const double timedInBuildMs = steps.shadersMs + steps.modelImportMs + steps.textureDecodeMs +
                                  steps.textureWaitMs + steps.textureUploadMs +
                                  (steps.fontMs - run.firstFrameFontMs) + steps.physicsMs;
    const auto step = [&](const char* name, double ms, const char* note) {
        std::snprintf(line, sizeof line, "    %-38s %7.1f ms%s\n", name, ms, note);
        out << line;
    };
    // The lines below do not add up to the total, because the textures decoded ahead and the sound
    // device run beside the main thread.
    out << "  steps (each its own wall time; a step beside the others overlaps them):\n";
    step("window and GL context", run.windowMs, "");
    step("shaders (compile and link)", steps.shadersMs, "");
    step("model import (Assimp)", steps.modelImportMs, "");
    // This runs beside the main thread from before the window opens, so only textureWaitMs, on the
    // next line, is counted in the build's main-thread time.
    step("texture decoding and mipmaps ahead", steps.texturesAheadMs, "  beside the window and the build");
    step("  waited for by the build", steps.textureWaitMs, "");
    step("texture decoding (DevIL) in the build", steps.textureDecodeMs, "");
    step("texture upload", steps.textureUploadMs, "");
    // This is the full fontMs, including the first frame's share. The build's sum above subtracts
    // that share, and the last line below subtracts it from the frame.
    step("font (fontconfig, FreeType, atlases)", steps.fontMs, "  (of it in the first frame, below)");
    step("sound device and engine (OpenAL)", steps.soundMs, "  beside the level build");
    step("physics (world, templates, bodies)", steps.physicsMs, "");
    // This is the build time not covered by any step timed on the main thread. For example, a 600
    // ms build with 450 ms timed in it leaves 150 ms. soundMs and texturesAheadMs are not
    // subtracted because they ran beside it.
    step("level build rest", run.gameBuiltMs - timedInBuildMs, "");
    // The glyph atlas work is removed here because it is already counted in the font line. This
    // keeps the first frame's own work separate.
    step("first frame (glyph atlases left out)", run.firstFrameMs - run.firstFrameFontMs, "");
}
