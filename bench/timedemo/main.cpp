// Timedemo: the real game in an 800x600 window replays the level-1 route with a fixed step and
// reports its frame times beside those of an empty clear-and-swap loop in the same window, the
// start-up time to the first frame, the time of a level change and the frame times with the
// physics debug drawing on. Usage: corvalen_timedemo <game folder>
#include "FrameStats.h"
#include "Route.h"

#include "app/FrameState.h"
#include "app/Game.h"
#include "app/GlLoader.h"
#include "app/KeyCallback.h"
#include "app/Settings.h"
#include "app/Window.h"
#include "camera/CameraList.h"
#include "render/OpenGLDebugDrawer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int windowWidth = 800;
constexpr int windowHeight = 600;
constexpr double stepSeconds = 1.0 / 60.0;
constexpr size_t warmUpFrames = 30;
constexpr int emptyLoopFrames = 600;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The part of the main loop's set-up that comes before its first frame.
void prepareLoop(Window& window) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glfwSetInputMode(window.handle, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    glViewport(0, 0, windowWidth, windowHeight);
    glfwPollEvents();
    glfwSetCursorPos(window.handle, windowWidth / 2, windowHeight / 2);
}

Game* startRunningGame(Window& window) {
    Game* started = startGame(window);
    prepareLoop(window);
    started->running = true;
    return started;
}

void pressKey(Window& window, int key, int action) { keyCallback(window.handle, key, 0, action, 0); }

// Replays the route from the game's first frame on; returns each frame's wall time.
std::vector<double> replayRoute(Game& running, Window& window) {
    const std::vector<RouteInput>& route = levelOneRoute();
    const auto frames = static_cast<size_t>(levelOneRouteSeconds() / stepSeconds);
    std::vector<double> frameTimesMs;
    frameTimesMs.reserve(frames);
    size_t nextInput = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        const double gameSeconds = static_cast<double>(frame) * stepSeconds;
        for (; nextInput < route.size() && route[nextInput].atSeconds <= gameSeconds; ++nextInput) {
            pressKey(window, route[nextInput].key, route[nextInput].action);
        }
        const auto start = Clock::now();
        if (!running.runFrame(stepSeconds)) {
            std::cerr << "timedemo: the game stopped after " << frame << " route frames" << std::endl;
            break;
        }
        frameTimesMs.push_back(millisecondsSince(start));
    }
    return frameTimesMs;
}

std::vector<double> emptyLoop(Window& window) {
    std::vector<double> frameTimesMs;
    for (int frame = 0; frame < emptyLoopFrames; ++frame) {
        const auto start = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwSwapBuffers(window.handle);
        glfwPollEvents();
        frameTimesMs.push_back(millisecondsSince(start));
    }
    return frameTimesMs;
}

void printStats(std::ostream& out, const char* name, const FrameStats& stats) {
    char line[160];
    std::snprintf(line, sizeof line, "%-24s %7zu %8.3f %8.3f %8.3f %8.3f %8.3f", name, stats.frames, stats.medianMs,
                  stats.meanMs, stats.minMs, stats.maxMs, stats.stddevMs);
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

}  // namespace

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
    running->runFrame(stepSeconds);
    const double startupMs = millisecondsSince(processStart);
    const FrameStats gameStats = summarizeFrames(replayRoute(*running, window), warmUpFrames);
    const glm::vec3 routeEnd = currentCameraRef().position;
    const auto levelChangeStart = Clock::now();
    pressKey(window, GLFW_KEY_ENTER, GLFW_PRESS);
    const double levelChangeMs = millisecondsSince(levelChangeStart);
    const bool levelTwoBuilt = !running->ended && gameConsole.text().find("Loading next level ...") != std::string::npos;
    delete running;
    resetFrameState();

    running = startRunningGame(window);
    running->runFrame(stepSeconds);
    pressKey(window, GLFW_KEY_1, GLFW_PRESS);
    const bool debugDrawingOn = debugDrawer != nullptr && debugDrawer->getDebugMode() != 0;
    const FrameStats debugStats = summarizeFrames(replayRoute(*running, window), warmUpFrames);
    delete running;
    resetFrameState();

    const FrameStats emptyStats = summarizeFrames(emptyLoop(window), warmUpFrames);

    const double gameRatio = gameStats.medianMs / emptyStats.medianMs;
    const double debugRatio = debugStats.medianMs / gameStats.medianMs;
    char line[200];
    report << "Corvalen timedemo: " << windowWidth << "x" << windowHeight << ", "
           << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << ", OpenGL "
           << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << '\n';
    std::snprintf(line, sizeof line,
                  "level-1 route: %.0f s of game time at a fixed %.2f ms step, first %zu frames excluded;"
                  " ends at (%.1f, %.1f, %.1f)\n",
                  levelOneRouteSeconds(), stepSeconds * 1000.0, warmUpFrames, routeEnd.x, routeEnd.y, routeEnd.z);
    report << line << '\n';
    report << "frame time (ms)           frames   median     mean      min      max   stddev\n";
    printStats(report, "empty clear and swap", emptyStats);
    printStats(report, "game", gameStats);
    printStats(report, "game, physics debug", debugStats);
    report << '\n';
    std::snprintf(line, sizeof line, "game / empty (median)        %6.2fx  aim <= 4x     %s\n", gameRatio,
                  verdict(gameRatio <= 4.0));
    report << line;
    std::snprintf(line, sizeof line, "physics debug / game (median) %5.2fx  aim <= 2x     %s\n", debugRatio,
                  verdict(debugRatio <= 2.0 && debugDrawingOn));
    report << line;
    std::snprintf(line, sizeof line, "start-up to first frame     %7.1f ms  aim < 1000 ms %s\n", startupMs,
                  verdict(startupMs < 1000.0));
    report << line;
    std::snprintf(line, sizeof line, "  window and GL %.1f ms, game built %.1f ms, first frame %.1f ms\n", windowOpenMs,
                  gameBuiltMs - windowOpenMs, startupMs - gameBuiltMs);
    report << line;
    std::snprintf(line, sizeof line, "level change 1 -> 2         %7.1f ms  aim < 50 ms   %s\n", levelChangeMs,
                  verdict(levelChangeMs < 50.0 && levelTwoBuilt));
    report << line;
    if (!debugDrawingOn) {
        report << "key 1 did not switch the physics debug drawing on\n";
    }
    if (!levelTwoBuilt) {
        report << "the level change did not build level 2\n";
    }
    report.flush();
    return 0;
}
