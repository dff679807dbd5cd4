// Timedemo: the real game in an 800x600 window replays the play-through's level-1 route with its
// fixed step and reports the frame times beside those of an empty clear-and-swap loop and of the lit
// reference frame in the same window, the fragments rasterized and passed per pixel, the start-up time
// to the first frame, the time of a level change and the frame times with the physics debug drawing
// on, with every text in the window on, and paused under the menu. Usage: corvalen_timedemo <game folder>
#include "FragmentCounters.h"
#include "FrameStats.h"
#include "LitReference.h"
#include "playthrough_route.h"

#include "app/Game.h"
#include "app/GlLoader.h"
#include "app/KeyCallback.h"
#include "app/Window.h"
#include "core/FrameState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "render/OpenGLDebugDrawer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int windowWidth = 800;
constexpr int windowHeight = 600;
constexpr int32_t routeFrameLimit = 6000;
constexpr int32_t warmUpFrames = 30;
constexpr int32_t emptyBurstEvery = 100;  // route frames
constexpr int32_t emptyBurstFrames = 20;
constexpr int32_t emptyBurstSettleFrames = 5;
constexpr int32_t pauseTurns = 20;
constexpr double windowPixels = static_cast<double>(windowWidth) * windowHeight;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the whole process, all threads (llvmpipe's rasterizer threads included), in ms.
// Unlike the wall time it hardly changes with what else the machine runs.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Wall and CPU time of a series of frames.
struct FrameSeries {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

class FrameTimer {
public:
    FrameTimer() : wallStart(Clock::now()), cpuStartMs(processCpuMs()) {}
    double wallMs() const { return millisecondsSince(wallStart); }
    void addTo(FrameSeries& series) const {
        series.cpuMs.push_back(processCpuMs() - cpuStartMs);
        series.wallMs.push_back(wallMs());
    }

private:
    Clock::time_point wallStart;
    double cpuStartMs;
};

Game* startRunningGame(Window& window) {
    Game* started = startGame(window);
    // Not running yet, so this is only the loop's set-up: viewport, captured and centred cursor.
    started->mainLoop();
    started->running = true;
    return started;
}

void pressKey(Window& window, int key, int action) { keyCallback(window.handle, key, 0, action, 0); }

// The help panel, the frame time and the drawn-object count (F1, F2, F7) on or off, without the keys'
// console announcements. The level card, use hint and crosshair show in every series alike.
void showEveryText(bool on) {
    frameState.showHelp = on;
    frameState.showFrameTime = on;
    frameState.showDrawnObjects = on;
}

// Fragments per pixel of the window, one entry per frame.
struct FragmentSeries {
    std::vector<double> rasterized;
    std::vector<double> passed;

    void add(const FragmentCounts& counts) {
        rasterized.push_back(static_cast<double>(counts.rasterized) / windowPixels);
        passed.push_back(static_cast<double>(counts.passed) / windowPixels);
    }
};

// A burst of whole frames, each run by `runFrame`. The first frames of a burst still carry the
// frame before them, so they are not kept.
template <class RunFrame>
void timeBurst(FrameSeries& series, RunFrame runFrame) {
    for (int32_t frame = 0; frame < emptyBurstFrames; ++frame) {
        const FrameTimer timer;
        runFrame();
        if (frame >= emptyBurstSettleFrames) {
            timer.addTo(series);
        }
    }
}

// A burst of frames drawn by `drawFrame`, then swap and poll.
template <class DrawFrame>
void runBurst(Window& window, FrameSeries& series, DrawFrame drawFrame) {
    timeBurst(series, [&] {
        drawFrame();
        glfwSwapBuffers(window.handle);
        glfwPollEvents();
    });
}

// Frame times in ms. Game frames take turns: plain, with the physics debug drawing, with every
// text on; short bursts of the empty loop and of the lit reference frame are spread over the route,
// so all five series share whatever else the machine is doing at the time.
struct RouteRun {
    FrameSeries game;
    FrameSeries debug;
    FrameSeries text;
    FrameSeries empty;
    FrameSeries litReference;
    FragmentSeries gameFragments;  // game frames without the debug lines
    FragmentSeries litReferenceFragments;
    double firstFrameMs = 0.0;
    double exitFrameMs = 0.0;  // the frame whose exit trigger built level 2; 0 if none did
};

// Replays the level-1 part of the route, from the game's first frame to the exit trigger.
RouteRun replayLevelOne(Game& running, Window& window, const FragmentCounters& counters) {
    const std::vector<RouteInput>& route = playthroughRoute();
    LitReference litReference(*running.level);
    RouteRun run;
    size_t nextInput = 0;
    for (int32_t frame = 0; frame < routeFrameLimit; ++frame) {
        for (; nextInput < route.size() && route[nextInput].level == 1 && route[nextInput].frame <= frame;
             ++nextInput) {
            pressKey(window, route[nextInput].key, route[nextInput].action);
        }
        const bool debugFrame = frame % 3 == 1;
        const bool textFrame = frame % 3 == 2;
        if (debugFrame != (debugDrawer->getDebugMode() != 0)) {
            pressKey(window, GLFW_KEY_1, GLFW_PRESS);
        }
        showEveryText(textFrame);
        const FrameTimer timer;
        counters.begin();
        const bool goesOn = running.runFrame(routeFrameSeconds);
        counters.end();
        const double frameMs = timer.wallMs();
        if (!goesOn) {
            break;
        }
        if (running.level->currentLevel != 1) {
            run.exitFrameMs = frameMs;
            break;
        }
        if (frame == 0) {
            run.firstFrameMs = frameMs;
        }
        if (frame >= warmUpFrames) {
            timer.addTo(debugFrame ? run.debug : textFrame ? run.text : run.game);
            if (!debugFrame && !textFrame) {
                run.gameFragments.add(counters.read());
            }
        }
        if (frame % emptyBurstEvery == emptyBurstEvery - 1) {
            runBurst(window, run.empty, [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
            runBurst(window, run.litReference, [&] { litReference.drawFrame(running.hud); });
            // Counted apart from the timed burst, since reading a count waits for the frame.
            counters.begin();
            litReference.drawFrame(running.hud);
            counters.end();
            run.litReferenceFragments.add(counters.read());
        }
    }
    return run;
}

void printSeries(std::ostream& out, const char* name, const FrameStats& wall, const FrameSeries& series) {
    const double cpuMedianMs = summarizeFrames(series.cpuMs).medianMs;
    char line[160];
    std::snprintf(line, sizeof line, "%-22s %7zu %8.3f %8.3f %8.3f %8.3f %8.3f %9.3f", name, wall.frames,
                  wall.medianMs, wall.meanMs, wall.minMs, wall.maxMs, wall.stddevMs, cpuMedianMs);
    out << line << '\n';
}

// Keeps the game's console lines out of the report until it ends; GL errors still reach standard error.
class ConsoleCapture {
public:
    ConsoleCapture() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    ~ConsoleCapture() { std::cout.rdbuf(previous); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string text() const { return captured.str(); }
    std::streambuf* standardOutput() const { return previous; }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// Medians over the route's game frames, beside the lit reference frame's.
void printFragments(std::ostream& out, const FragmentCounters& counters, const RouteRun& run) {
    char line[200];
    const auto printCount = [&](const char* name, const std::vector<double>& game,
                                const std::vector<double>& reference, double aim) {
        const double median = summarizeFrames(game).medianMs;
        std::snprintf(line, sizeof line, "%-31s%6.2f   aim <= %.2f   %s  (mean %.2f, lit reference %.2f)\n",
                      name, median, aim, verdict(median <= aim), summarizeFrames(game).meanMs,
                      summarizeFrames(reference).medianMs);
        out << line;
    };
    if (counters.countsRasterized()) {
        printCount("fragments rasterized per pixel", run.gameFragments.rasterized,
                   run.litReferenceFragments.rasterized, 1.5);
    } else {
        out << "fragments rasterized per pixel: the driver has no pipeline statistics\n";
    }
    printCount("samples passed per pixel", run.gameFragments.passed, run.litReferenceFragments.passed, 1.15);
}

}  // namespace

// Game frames and paused frames (the pause menu over the still picture) in turns at the start of
// level 1, standing still.
struct PauseRun {
    FrameSeries game;
    FrameSeries paused;
};

PauseRun alternatePausedAndPlaying(Game& running, Window& window) {
    PauseRun run;
    for (int32_t frame = 0; frame < warmUpFrames; ++frame) {
        running.runFrame(routeFrameSeconds);
    }
    // The first paused frame of a burst, left out, draws the world it then keeps.
    const auto gameFrame = [&] { running.runFrame(routeFrameSeconds); };
    for (int32_t turn = 0; turn < pauseTurns; ++turn) {
        timeBurst(run.game, gameFrame);
        pressKey(window, GLFW_KEY_P, GLFW_PRESS);
        timeBurst(run.paused, gameFrame);
        pressKey(window, GLFW_KEY_P, GLFW_PRESS);
    }
    return run;
}

int main(int argc, char** argv) {
    const auto processStart = Clock::now();
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::cerr << "usage: corvalen_timedemo <game folder>" << std::endl;
        return 2;
    }
    const ConsoleCapture gameConsole;
    std::ostream report(gameConsole.standardOutput());

    if (!loadSettings()) {
        std::cerr << "timedemo: no settings.conf in " << argv[1] << std::endl;
        return 2;
    }
    settings.width = windowWidth;
    settings.height = windowHeight;
    settings.fullscreen = false;
    Window window(settings.width, settings.height, settings.framerate, settings.fullscreen);
    initGl();
    glGetError();
    const double windowOpenMs = millisecondsSince(processStart);

    Game* running = startRunningGame(window);
    const double gameBuiltMs = millisecondsSince(processStart);
    const FragmentCounters counters;
    const RouteRun route = replayLevelOne(*running, window, counters);
    const double startupMs = gameBuiltMs + route.firstFrameMs;
    delete running;
    resetFrameState();

    running = startRunningGame(window);
    const PauseRun pause = alternatePausedAndPlaying(*running, window);
    delete running;
    resetFrameState();

    // Enter after the first frame: its level change alone, without a frame around it.
    running = startRunningGame(window);
    running->runFrame(routeFrameSeconds);
    pressKey(window, GLFW_KEY_ENTER, GLFW_PRESS);
    const auto levelChangeStart = Clock::now();
    running->nextLevel(LevelEnd::Skipped);
    const double levelChangeMs = millisecondsSince(levelChangeStart);
    const bool levelTwoBuilt = running->flow == FlowState::Playing && running->level->currentLevel == 2;
    delete running;
    resetFrameState();

    const FrameStats emptyStats = summarizeFrames(route.empty.wallMs);
    const FrameStats gameStats = summarizeFrames(route.game.wallMs);
    const FrameStats debugStats = summarizeFrames(route.debug.wallMs);
    const FrameStats litReferenceStats = summarizeFrames(route.litReference.wallMs);
    const double gameRatio = gameStats.medianMs / emptyStats.medianMs;
    const double litRatio = gameStats.medianMs / litReferenceStats.medianMs;
    const double debugRatio = debugStats.medianMs / gameStats.medianMs;
    const FrameStats textStats = summarizeFrames(route.text.wallMs);
    const double textRatio = textStats.medianMs / gameStats.medianMs;
    char line[200];
    report << "Corvalen timedemo: " << windowWidth << "x" << windowHeight << ", "
           << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << ", OpenGL "
           << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << '\n';
    std::snprintf(line, sizeof line, "%.2f", routeFrameSeconds * 1000.0);
    report << "play-through route, level 1 from the start to the exit at a fixed " << line
           << " ms step, first " << warmUpFrames << " frames excluded;\n"
           << "every third frame with the physics debug drawing, every third with every text on (help,\n"
           << "frame time, drawn objects); the empty loop and the lit reference frame (one wall filling\n"
           << "the window in the flashlight, with the level's shader and corridor material, plus the HUD)\n"
           << "in bursts over the route;\n"
           << "cpu: process CPU time of all threads per frame\n\n";
    report << "frame time (ms)         frames   median     mean      min      max   stddev  cpu median\n";
    printSeries(report, "empty clear and swap", emptyStats, route.empty);
    printSeries(report, "game", gameStats, route.game);
    printSeries(report, "game, physics debug", debugStats, route.debug);
    printSeries(report, "game, every text on", textStats, route.text);
    printSeries(report, "lit reference", litReferenceStats, route.litReference);
    report << '\n';
    std::snprintf(line, sizeof line, "game / empty (median)          %6.2fx  aim <= 4x      %s\n", gameRatio,
                  verdict(gameRatio <= 4.0));
    report << line;
    std::snprintf(line, sizeof line, "game / lit reference (median)  %6.2fx  aim <= 1.3x    %s\n", litRatio,
                  verdict(litRatio <= 1.3));
    report << line;
    std::snprintf(line, sizeof line, "physics debug / game (median)  %6.2fx  aim <= 1.1x    %s\n", debugRatio,
                  verdict(debugRatio <= 1.1));
    report << line;
    std::snprintf(line, sizeof line, "every text on / game (median)  %6.2fx  aim <= 1.05x   %s\n", textRatio,
                  verdict(textRatio <= 1.05));
    report << line;
    const double gameCpuMs = summarizeFrames(route.game.cpuMs).medianMs;
    std::snprintf(line, sizeof line,
                  "  by CPU time (median): game / empty %.2fx, game / lit reference %.2fx, "
                  "physics debug / game %.2fx, every text on / game %.2fx\n",
                  gameCpuMs / summarizeFrames(route.empty.cpuMs).medianMs,
                  gameCpuMs / summarizeFrames(route.litReference.cpuMs).medianMs,
                  summarizeFrames(route.debug.cpuMs).medianMs / gameCpuMs,
                  summarizeFrames(route.text.cpuMs).medianMs / gameCpuMs);
    report << line;
    const FrameStats pauseGameStats = summarizeFrames(pause.game.wallMs);
    const FrameStats pausedStats = summarizeFrames(pause.paused.wallMs);
    const double pausedRatio = pausedStats.medianMs / pauseGameStats.medianMs;
    report << "\nat the start of level 1, standing still, in turns:\n";
    printSeries(report, "game", pauseGameStats, pause.game);
    printSeries(report, "paused, menu shown", pausedStats, pause.paused);
    std::snprintf(line, sizeof line, "paused / game (median)         %6.2fx  aim <= 1x      %s\n",
                  pausedRatio, verdict(pausedRatio <= 1.0));
    report << line << '\n';
    printFragments(report, counters, route);
    std::snprintf(line, sizeof line, "start-up to first frame     %7.1f ms  aim < 1000 ms  %s\n", startupMs,
                  verdict(startupMs < 1000.0));
    report << line;
    std::snprintf(line, sizeof line, "  window and GL %.1f ms, game built %.1f ms, first frame %.1f ms\n",
                  windowOpenMs, gameBuiltMs - windowOpenMs, route.firstFrameMs);
    report << line;
    std::snprintf(line, sizeof line, "level change 1 -> 2 (Enter) %7.1f ms  aim < 50 ms    %s\n",
                  levelChangeMs, verdict(levelChangeMs < 50.0 && levelTwoBuilt));
    report << line;
    if (route.exitFrameMs > 0.0) {
        std::snprintf(line, sizeof line, "  the frame in which the exit built level 2: %.1f ms\n",
                      route.exitFrameMs);
        report << line;
    }
    if (route.exitFrameMs == 0.0) {
        report << "the route did not reach the exit of level 1\n";
    }
    if (!levelTwoBuilt) {
        report << "Enter did not build level 2\n";
    }
    report.flush();
    return 0;
}
