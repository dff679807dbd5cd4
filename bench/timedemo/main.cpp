// Timedemo: the real game replays the play-through's level-1 route with its fixed step in an
// 800x600 window, with short blocks at 1280x720 and 1920x1080, and reports the frame times beside
// those of an empty clear-and-swap loop and of the lit reference frame at the same size, the
// fragments rasterized and passed per pixel, where a frame's CPU time goes, the start-up time to the
// first frame, the time of a level change and the frame times with the physics debug drawing on,
// with every text in the window on, with F2's frame time and graph, paused under the menu, the
// route's frame pacing, the frames where the game does something besides playing (a screenshot, a
// save, a pause, a level change), what a frame asks of the GL, and how a frame, its phases, the
// objects drawn and the build grow from level 1 to a level of ten of its modules.
// Usage: corvalen_timedemo <game folder> [file for the route's frame times]
#include "CorridorGrowth.h"
#include "DrawFigures.h"
#include "EventFrames.h"
#include "FrameStats.h"
#include "PacingReport.h"
#include "RouteReplay.h"
#include "StartupReport.h"
#include "TimedemoGhost.h"
#include "playthrough_route.h"

#include "app/game/Game.h"
#include "app/window/GlLoader.h"
#include "app/window/Window.h"
#include "core/FrameState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "render/Texture.h"
#include "render/TexturesAhead.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// This is the median as summarizeFrames figures it, so every ratio in the report uses that one
// definition.
double median(const std::vector<double>& values) { return summarizeFrames(values).medianMs; }

// What `measure` finds on a running game of its own, started in `window` and deleted after it.
template <typename Measure>
auto onGameOfItsOwn(Window& window, Measure measure) {
    Game* started = startGame(window);
    // Not running yet, so this is only the loop's set-up: viewport, captured and centred cursor.
    started->mainLoop();
    // This is set after the set-up call returns, so measure gets a game that has had its loop set
    // up and counts as running.
    started->running = true;
    auto measured = measure(*started);
    // Each measurement gets a fresh game, and the game and frame state are cleared afterwards.
    // This keeps one measurement's state from reaching the next.
    delete started;
    resetFrameState();
    return measured;
}

// One ratio of two series taken side by side, figured five ways: the medians of all frames by wall
// and by CPU time, the median of the burst-by-burst ratios by wall and by CPU time, and the quickest
// bursts by wall time.
struct RatioFigures {
    // This is the ratio of the two series' medians over all their frames, by wall time.
    double wall = 0.0;
    double cpu = 0.0;
    // Each burst is divided by the reference burst paired with it, and the median of those ratios
    // is taken. A slowdown that hits both sides of a pair alike cancels out in that pair's ratio.
    double pairedWall = 0.0;
    double pairedCpu = 0.0;
    // This is the ratio of the quickest bursts by wall time, as bestBurstRatio figures it.
    double bestWall = 0.0;

    // The figure the headline takes: the one that held still between runs on a shared machine.
    double steady() const { return pairedCpu; }
};

// Every figure is measured over reference, so above 1 means measured is slower. For example,
// medians of 6 ms and 5 ms give 1.20x.
RatioFigures ratioFigures(const FrameSeries& measured, const FrameSeries& reference) {
    RatioFigures figures;
    figures.wall = median(measured.wallMs.frameTimesMs) / median(reference.wallMs.frameTimesMs);
    figures.cpu = median(measured.cpuMs.frameTimesMs) / median(reference.cpuMs.frameTimesMs);
    figures.pairedWall = median(pairedRatios(measured.wallMs, reference.wallMs));
    figures.pairedCpu = median(pairedRatios(measured.cpuMs, reference.cpuMs));
    figures.bestWall = bestBurstRatio(measured.wallMs, reference.wallMs);
    return figures;
}

// This name is printed in the headline and must describe what steady() returns, which is
// pairedCpu.
const char* steadyFigureName = "CPU time, median of the burst-by-burst ratios";

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// For example, width 1280 and height 720 give "1280x720".
std::string sizeName(const FramebufferSize& framebuffer) {
    return std::to_string(framebuffer.width) + "x" + std::to_string(framebuffer.height);
}

// Each row has the wall-time statistics followed by the CPU median, in the column order of the
// header printed before the first series.
void printSeries(std::ostream& out, const std::string& name, const FrameSeries& series) {
    const FrameStats wall = summarizeFrames(series.wallMs.frameTimesMs);
    char line[200];
    std::snprintf(line, sizeof line, "%-30s %7zu %8.3f %8.3f %8.3f %8.3f %8.3f %9.3f", name.c_str(),
                  wall.frames, wall.medianMs, wall.meanMs, wall.minMs, wall.maxMs, wall.stddevMs,
                  median(series.cpuMs.frameTimesMs));
    out << line << '\n';
}

void printRatioFigures(std::ostream& out, const std::string& name, const RatioFigures& figures) {
    char line[200];
    std::snprintf(line, sizeof line, "%-32s %6.2fx %6.2fx %6.2fx %6.2fx %6.2fx\n", name.c_str(), figures.wall,
                  figures.cpu, figures.pairedWall, figures.pairedCpu, figures.bestWall);
    out << line;
}

// Keeps the game's console lines out of the report until it ends; GL errors still reach standard error.
class ConsoleCapture {
public:
    // captured is declared before previous, so it is constructed before this initializer hands its
    // buffer to std::cout.
    ConsoleCapture() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    // This restores the original buffer, so std::cout writes reach standard output again once the
    // capture ends.
    ~ConsoleCapture() { std::cout.rdbuf(previous); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string text() const { return captured.str(); }
    // main builds its report stream on this saved buffer, so the report reaches standard output
    // while the game's std::cout lines are held back.
    std::streambuf* standardOutput() const { return previous; }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};

// These aims are shared by the per-size fragment lines and the headline, so both give the same
// verdict.
constexpr double rasterizedAim = 1.8;
constexpr double passedAim = 1.15;

// Medians over the route's game frames at one size, beside the lit reference frame's.
void printFragments(std::ostream& out, const FragmentCounters& counters, const SizeRun& run) {
    char line[200];
    const auto printCount = [&](const char* name, const std::vector<double>& game,
                                const std::vector<double>& reference, double aim) {
        std::snprintf(line, sizeof line, "%-31s%6.2f   aim <= %.2f   %s  (mean %.2f, lit reference %.2f)\n",
                      name, median(game), aim, verdict(median(game) <= aim), summarizeFrames(game).meanMs,
                      median(reference));
        out << line;
    };
    // When the driver counts no rasterized fragments, only the samples-passed line is printed.
    if (counters.countsRasterized()) {
        printCount("fragments rasterized per pixel", run.gameFragments.rasterized,
                   run.litReferenceFragments.rasterized, rasterizedAim);
    } else {
        out << "fragments rasterized per pixel: the driver has no pipeline statistics\n";
    }
    printCount("samples passed per pixel", run.gameFragments.passed, run.litReferenceFragments.passed,
               passedAim);
}

void printCosts(std::ostream& out, const SizeRun& run) {
    const CostSeries& costs = run.gameCosts;
    const double frameMs = median(costs.frameMs);
    char line[220];
    const auto share = [&](const std::vector<double>& phase) {
        char cell[40];
        // Each phase's median is divided by the frame's median. Medians do not add up, so the four
        // shares need not sum to 100%.
        std::snprintf(cell, sizeof cell, "%7.2f %4.0f%%", median(phase), 100.0 * median(phase) / frameMs);
        return std::string(cell);
    };
    std::snprintf(line, sizeof line, "%-11s %8.2f   %s   %s   %s   %s\n", sizeName(run.framebuffer).c_str(),
                  frameMs, share(costs.physicsMs).c_str(), share(costs.updateMs).c_str(),
                  share(costs.drawMs).c_str(), share(costs.restMs).c_str());
    out << line;
}

// The ghost's own CPU time (its recording and replay in the update, its figure's draw) against the
// frame's process CPU time, over the frames in which it raced.
void printGhostShare(std::ostream& out, const RouteRun& route, const std::string& ghostFailure) {
    // A non-empty failure means no ghost was written, so the ghost costs in the route say nothing
    // and are not printed.
    if (!ghostFailure.empty()) {
        out << "no ghost raced the route: " << ghostFailure << '\n';
        return;
    }
    out << "the ghost's own CPU time (recording, replay, its figure's draw), mean ms and share of the "
           "frame's\n"
        << "process CPU time:\n";
    char line[160];
    for (const SizeRun& run : route.sizes) {
        const double ghostMs = summarizeFrames(run.gameCosts.ghostMs).meanMs;
        // This compares means, not medians. For example, 0.1 ms of ghost time in an 8 ms frame is
        // 1.25%, which is under the 2% aim.
        const double share = 100.0 * ghostMs / summarizeFrames(run.gameCosts.frameMs).meanMs;
        std::snprintf(line, sizeof line, "%-11s %8.3f ms %6.2f%%  aim < 2%%   %s\n",
                      sizeName(run.framebuffer).c_str(), ghostMs, share, verdict(share < 2.0));
        out << line;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = Clock::now();
    // Named before the move into the game folder, so a relative path is the caller's.
    const std::string frameTimesPath = argc == 3 ? argv[2] : "";
    // After chdir the game's relative data paths resolve inside the game folder. A wrong argument
    // count or a folder that cannot be entered exits with 2.
    if (argc < 2 || argc > 3 || chdir(argv[1]) != 0) {
        std::cerr << "usage: corvalen_timedemo <game folder> [file for the route's frame times]" << std::endl;
        return 2;
    }
    // The capture starts before settings or the window are touched, so everything the game prints
    // to std::cout is held back from the report.
    const ConsoleCapture gameConsole;
    std::ostream report(gameConsole.standardOutput());

    if (!loadSettingsFrom("settings.conf", std::cerr)) {
        std::cerr << "timedemo: no settings.conf in " << argv[1] << std::endl;
        return 2;
    }
    // The window opens at the first of the sizes. The route's other sizes are measured later by
    // resizing it.
    settings.width = windowSizes[0].width;
    settings.height = windowSizes[0].height;
    settings.fullscreen = false;
    // As the game's entry does: the textures decode while the window opens.
    auto texturesAhead = std::make_unique<TexturesAhead>(textureQualityFolder());
    Window window(settings.width, settings.height, settings.framerate, settings.fullscreen);
    initGl();
    // This clears any error left pending by the context's set-up, so later GL checks see only
    // their own errors.
    glGetError();
    // The time is measured from the process start, so it includes loading the settings and
    // starting the texture decoding.
    const double windowOpenMs = millisecondsSince(processStart);

    // The start-up is measured first, on the process's first game, before any other game has
    // warmed caches or state.
    const StartupRun startup = measureStartup(window, windowOpenMs);
    // The textures decoded ahead are dropped after the start-up game, which is the only game
    // measured while they exist.
    texturesAhead.reset();

    const FragmentCounters counters;
    std::string ghostFailure;
    // The ghost is made inside the lambda, so it lives through the replay. Its destructor, which
    // waits on the game's file writes, runs while the game still exists.
    const RouteRun route = onGameOfItsOwn(window, [&](Game& running) {
        const TimedemoGhost ghost(running);
        ghostFailure = ghost.failure();
        return replayLevelOne(running, window, counters);
    });
    // In both turn runs the game alternates between plain frames and frames with the key's state
    // toggled. The two series are returned apart.
    const TurnsRun pause =
        onGameOfItsOwn(window, [](Game& running) { return alternateWithKey(running, GLFW_KEY_P); });
    const TurnsRun frameTime =
        onGameOfItsOwn(window, [](Game& running) { return alternateWithKey(running, GLFW_KEY_F2); });
    // Enter after the first frame: its level change alone, without a frame around it.
    const auto [levelChangeMs, levelTwoBuilt] = onGameOfItsOwn(window, [](Game& running) {
        // The first frame runs before Enter, so the level change is timed without the first
        // frame's one-off work.
        running.runFrame(routeFrameSeconds);
        pressKey(running, GLFW_KEY_ENTER, GLFW_PRESS);
        const auto levelChangeStart = Clock::now();
        // Only nextLevel is inside the timing. levelTwoBuilt then confirms that the game is
        // playing on level 2, so a fast time without a level change is not counted as met.
        running.nextLevel(LevelEnd::Skipped);
        return std::make_pair(millisecondsSince(levelChangeStart),
                              running.flow == FlowState::Playing && running.level->currentLevel == 2);
    });
    const EventRun events =
        onGameOfItsOwn(window, [&](Game& running) { return fireEvents(running, window); });
    const DrawFigures draws =
        onGameOfItsOwn(window, [&](Game& running) { return figureDraws(running, counters); });
    const CorridorGrowthRun growth =
        onGameOfItsOwn(window, [](Game& running) { return measureCorridorGrowth(running); });

    // The first size is the one the window opened at. The empty loop and the debug and text series
    // are taken at this size.
    const SizeRun& first = route.sizes[0];
    const double gameMedianMs = median(first.game.wallMs.frameTimesMs);
    // For example, a 8 ms game median over a 2.5 ms empty-loop median gives 3.20x, which is within
    // the 4x aim.
    const double gameRatio = gameMedianMs / median(route.empty.wallMs.frameTimesMs);
    const double litRatio = gameMedianMs / median(first.litReference.wallMs.frameTimesMs);
    // These two divide by the plain game, so they read as the slowdown the feature adds.
    const double debugRatio = median(route.debug.wallMs.frameTimesMs) / gameMedianMs;
    const double textRatio = median(route.text.wallMs.frameTimesMs) / gameMedianMs;
    char line[240];
    report << "Corvalen timedemo: " << sizeName(first.framebuffer) << ", "
           << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << ", OpenGL "
           << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << '\n';
    // The fixed step is printed in milliseconds, with two decimals.
    std::snprintf(line, sizeof line, "%.2f", routeFrameSeconds * 1000.0);
    report << "play-through route, level 1 from the start to the exit at a fixed " << line
           << " ms step, first " << warmUpFrames << " frames excluded;\n"
           << "every third frame with the physics debug drawing, every third with every text on (help,\n"
           << "frame time, drawn objects); the empty loop and the lit reference frame (one wall filling\n"
           << "the window in the flashlight, with the level's shader and corridor material, plus the HUD)\n"
           << "in bursts after every 100 frames; within every 100 frames a block of 20 plain frames at\n"
           << sizeName(route.sizes[1].framebuffer) << " and one at " << sizeName(route.sizes[2].framebuffer)
           << ", each followed by a lit reference burst at its size, the two\n"
           << "blocks changing places every 100 frames (the 2 frames after each resize excluded);\n"
           << "cpu: process CPU time of all threads per frame\n\n";
    report << "frame time (ms)                 frames   median     mean      min      max   stddev  cpu "
              "median\n";
    printSeries(report, "empty clear and swap", route.empty);
    printSeries(report, "game", first.game);
    printSeries(report, "game, physics debug", route.debug);
    printSeries(report, "game, every text on", route.text);
    printSeries(report, "lit reference", first.litReference);
    // The loop starts at 1 because the first size's series were printed above without a size in
    // their names.
    for (size_t size = 1; size < windowSizeCount; ++size) {
        const std::string name = sizeName(route.sizes[size].framebuffer);
        printSeries(report, "game " + name, route.sizes[size].game);
        printSeries(report, "lit reference " + name, route.sizes[size].litReference);
    }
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
    const double gameCpuMs = median(first.game.cpuMs.frameTimesMs);
    std::snprintf(line, sizeof line,
                  "  by CPU time (median): game / empty %.2fx, game / lit reference %.2fx, "
                  "physics debug / game %.2fx, every text on / game %.2fx\n",
                  gameCpuMs / median(route.empty.cpuMs.frameTimesMs),
                  gameCpuMs / median(first.litReference.cpuMs.frameTimesMs),
                  median(route.debug.cpuMs.frameTimesMs) / gameCpuMs,
                  median(route.text.cpuMs.frameTimesMs) / gameCpuMs);
    report << line;
    // Both series come from the same game at the level start, taken in turns, so the ratio
    // compares like with like.
    const double pausedRatio =
        median(pause.toggled.wallMs.frameTimesMs) / median(pause.game.wallMs.frameTimesMs);
    report << "\nat the start of level 1, standing still, in turns:\n";
    printSeries(report, "game", pause.game);
    printSeries(report, "paused, menu shown", pause.toggled);
    std::snprintf(line, sizeof line, "paused / game (median)         %6.2fx  aim <= 1x      %s\n",
                  pausedRatio, verdict(pausedRatio <= 1.0));
    report << line;
    const double frameTimeRatio =
        median(frameTime.toggled.wallMs.frameTimesMs) / median(frameTime.game.wallMs.frameTimesMs);
    printSeries(report, "game", frameTime.game);
    printSeries(report, "F2: frame time and its graph", frameTime.toggled);
    std::snprintf(line, sizeof line, "F2 / game (median)             %6.2fx  aim <= 1.05x   %s\n",
                  frameTimeRatio, verdict(frameTimeRatio <= 1.05));
    report << line << '\n';
    printFragments(report, counters, first);
    printStartup(report, startup);
    std::snprintf(line, sizeof line, "level change 1 -> 2 (Enter) %7.1f ms  aim < 50 ms    %s\n",
                  levelChangeMs, verdict(levelChangeMs < 50.0 && levelTwoBuilt));
    report << line;
    // A positive exitFrameMs means the route reached the exit and the level 2 build happened
    // within the timed frame.
    if (route.exitFrameMs > 0.0) {
        std::snprintf(line, sizeof line, "  the frame in which the exit built level 2: %.1f ms\n",
                      route.exitFrameMs);
        report << line;
    }
    // Zero is taken to mean the route never reached the exit.
    if (route.exitFrameMs == 0.0) {
        report << "the route did not reach the exit of level 1\n";
    }
    // This is also folded into the level change verdict above, which prints MISSED when Enter did
    // not build level 2.
    if (!levelTwoBuilt) {
        report << "Enter did not build level 2\n";
    }

    report
        << "\nwindow sizes, plain game frames beside the lit reference bursts at the same size (medians):\n"
        << "size         game ms  lit ref ms   wall    cpu   aim <= 1.3x (by the steady figure)\n";
    // These figures are kept in route.sizes order and reused by index in the five-ways table and
    // in the headline.
    std::vector<RatioFigures> litFigures;
    for (const SizeRun& run : route.sizes) {
        litFigures.push_back(ratioFigures(run.game, run.litReference));
        std::snprintf(line, sizeof line, "%-11s %8.2f %10.2f %6.2fx %5.2fx   %s\n",
                      sizeName(run.framebuffer).c_str(), median(run.game.wallMs.frameTimesMs),
                      median(run.litReference.wallMs.frameTimesMs), litFigures.back().wall,
                      litFigures.back().cpu, verdict(litFigures.back().steady() <= 1.3));
        report << line;
    }
    report << "fragments per pixel       rasterized  passed   (lit reference rasterized, passed)\n";
    for (const SizeRun& run : route.sizes) {
        std::snprintf(line, sizeof line, "%-24s %8.2f %8.2f      (%.2f, %.2f)\n",
                      sizeName(run.framebuffer).c_str(), median(run.gameFragments.rasterized),
                      median(run.gameFragments.passed), median(run.litReferenceFragments.rasterized),
                      median(run.litReferenceFragments.passed));
        report << line;
    }

    report
        << "\nCPU time of a plain game frame, medians in ms and as a share of the frame's process CPU time:\n"
        << "physics: BulletPhysics::stepPhysics; update: the rest before drawing; draw submission: both\n"
        << "render passes, debug lines and words, the GL calls issued on the main thread (under llvmpipe\n"
        << "this holds its vertex work and binning); driver and the rest: the frame's process CPU time\n"
        << "less those (llvmpipe's rasterizer threads, the swap, the sound mixer)\n"
        << "size        frame cpu   physics          update           draw submission  driver and the rest\n";
    for (const SizeRun& run : route.sizes) {
        printCosts(report, run);
    }
    printGhostShare(report, route, ghostFailure);

    printPacing(report, route);
    // The frame times are written only when a path was given. The short-circuit skips the write
    // otherwise.
    if (!frameTimesPath.empty() && !writeFrameTimes(frameTimesPath, route)) {
        report << "could not write the frame times to " << frameTimesPath << '\n';
    }
    printDrawFigures(report, draws);

    // The debug and text series are divided by the first size's plain game frames, the same
    // reference their medians used above.
    const RatioFigures debugFigures = ratioFigures(route.debug, first.game);
    const RatioFigures textFigures = ratioFigures(route.text, first.game);
    const RatioFigures pausedFigures = ratioFigures(pause.toggled, pause.game);
    const RatioFigures frameTimeFigures = ratioFigures(frameTime.toggled, frameTime.game);
    report << "\nratios figured five ways: median wall, median cpu, burst by burst (median of the bursts'\n"
           << "ratios) wall and cpu, quickest bursts wall\n"
           << "                                   wall    cpu  paired wall  paired cpu  best wall\n";
    for (size_t size = 0; size < windowSizeCount; ++size) {
        printRatioFigures(report, "game / lit reference " + sizeName(route.sizes[size].framebuffer),
                          litFigures[size]);
    }
    printRatioFigures(report, "physics debug / game", debugFigures);
    printRatioFigures(report, "every text on / game", textFigures);
    printRatioFigures(report, "paused / game", pausedFigures);
    printRatioFigures(report, "F2 / game", frameTimeFigures);

    report << "\nheadline (ratios by " << steadyFigureName << "):\n";
    // aimText is only printed. The verdict compares value with the numeric aim, and equality
    // counts as met.
    const auto headline = [&](const std::string& name, double value, const char* unit, const char* aimText,
                              double aim) {
        std::snprintf(line, sizeof line, "%-34s %6.2f%-2s aim <= %-6s %s\n", name.c_str(), value, unit,
                      aimText, verdict(value <= aim));
        report << line;
    };
    for (size_t size = 0; size < windowSizeCount; ++size) {
        headline("game / lit reference " + sizeName(route.sizes[size].framebuffer), litFigures[size].steady(),
                 "x", "1.3x", 1.3);
    }
    // This headline appears only when the driver counts rasterized fragments, as in the fragment
    // lines above.
    if (counters.countsRasterized()) {
        headline("fragments rasterized per pixel", median(first.gameFragments.rasterized), "", "1.8",
                 rasterizedAim);
    }
    headline("samples passed per pixel", median(first.gameFragments.passed), "", "1.15", passedAim);
    headline("every text on / game", textFigures.steady(), "x", "1.05x", 1.05);
    headline("F2 (frame time and graph) / game", frameTimeFigures.steady(), "x", "1.05x", 1.05);
    headline("physics debug / game", debugFigures.steady(), "x", "1.1x", 1.1);
    headline("paused / game", pausedFigures.steady(), "x", "1x", 1.0);
    printEventFrames(report, events);
    printCorridorGrowth(report, growth);
    // The run time is measured from the same process start as the window time, in whole seconds.
    std::snprintf(line, sizeof line, "timedemo run time %.0f s\n", millisecondsSince(processStart) / 1000.0);
    report << line;
    // The flush comes before the capture's destructor restores std::cout at the end of main.
    report.flush();
    return 0;
}
