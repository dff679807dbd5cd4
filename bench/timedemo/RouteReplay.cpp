#include "RouteReplay.h"

#include "LitReference.h"
#include "playthrough_route.h"

#include "app/game/Game.h"
#include "app/input/InputEvent.h"
#include "app/window/Window.h"
#include "core/FrameState.h"
#include "level/Level.h"
#include "render/OpenGLDebugDrawer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

constexpr int32_t routeFrameLimit = 6000;
constexpr int32_t segmentFrames = 100;  // route frames between two bursts at the first size
// Where in a segment the blocks at the larger sizes start; the sizes take these places in turns.
constexpr std::array<int32_t, windowSizeCount - 1> largerBlockStarts = {40, 70};
constexpr int32_t largerBlockFrames = 20;
constexpr int32_t resizeSettleFrames = 2;  // the frames after a resize reallocate the window's buffers
constexpr int32_t burstFrames = 20;
constexpr int32_t burstSettleFrames = 5;
constexpr int32_t turnsOfEach = 20;
constexpr int resizeWaitTries = 100;
constexpr double resizeWaitSeconds = 0.01;

// The help panel, the frame time and the drawn-object count (F1, F2, F7) on or off, without the keys'
// console announcements. The level card, use hint and crosshair show in every series alike.
void showEveryText(bool on) {
    frameState.showHelp = on;
    frameState.showFrameTime = on;
    frameState.showDrawnObjects = on;
}

// A burst of whole frames, each run by `runFrame`. The first frames of a burst still carry the
// frame before them, so they are not kept.
template <class RunFrame>
void timeBurst(FrameSeries& series, RunFrame runFrame) {
    for (int32_t frame = 0; frame < burstFrames; ++frame) {
        const FrameTimer timer;
        runFrame();
        if (frame >= burstSettleFrames) {
            timer.addTo(series);
        }
    }
    series.closeBurst();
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

// Where the block at a larger size (an index into windowSizes, not 0) starts in its segment. The
// sizes change places from one segment to the next, so that each sees the route's frames alike.
int32_t largerBlockStart(int32_t frame, size_t sizeIndex) {
    const auto segment = static_cast<size_t>(frame / segmentFrames);
    return largerBlockStarts[(sizeIndex - 1 + segment) % largerBlockStarts.size()];
}

// The window size a frame of the route runs at, an index into windowSizes: the first but in the
// blocks at the larger sizes.
size_t sizeOfFrame(int32_t frame) {
    const int32_t inSegment = frame % segmentFrames;
    for (size_t size = 1; size < windowSizeCount; ++size) {
        const int32_t start = largerBlockStart(frame, size);
        if (inSegment >= start && inSegment < start + largerBlockFrames) {
            return size;
        }
    }
    return 0;
}

// The last frame of a segment or of a block at a larger size: the reference bursts follow it.
bool endsBurstSegment(int32_t frame, size_t sizeIndex) {
    const int32_t blockEnd =
        sizeIndex == 0 ? segmentFrames : largerBlockStart(frame, sizeIndex) + largerBlockFrames;
    return frame % segmentFrames == blockEnd - 1;
}

}  // namespace

FramebufferSize resizeWindow(Window& window, WindowSize size) {
    glfwSetWindowSize(window.handle, size.width, size.height);
    FramebufferSize framebuffer = window.framebufferSize();
    for (int tries = 0;
         tries < resizeWaitTries && (framebuffer.width != size.width || framebuffer.height != size.height);
         ++tries) {
        glfwWaitEventsTimeout(resizeWaitSeconds);
        framebuffer = window.framebufferSize();
    }
    return framebuffer;
}

void pressKey(Game& running, int key, int action) {
    running.input.push(keyEvent(key, action));
    running.handleQueuedInput();
}

void FragmentSeries::add(const FragmentCounts& counts, const FramebufferSize& framebuffer) {
    const double pixels = static_cast<double>(framebuffer.width) * framebuffer.height;
    rasterized.push_back(static_cast<double>(counts.rasterized) / pixels);
    passed.push_back(static_cast<double>(counts.passed) / pixels);
}

void CostSeries::add(const FrameCosts& costs, double frameCpuMs) {
    physicsMs.push_back(costs.physicsCpuMs);
    updateMs.push_back(costs.updateCpuMs);
    drawMs.push_back(costs.drawCpuMs);
    restMs.push_back(frameCpuMs - costs.physicsCpuMs - costs.updateCpuMs - costs.drawCpuMs);
    frameMs.push_back(frameCpuMs);
    ghostMs.push_back(costs.ghostCpuMs);
}

RouteRun replayLevelOne(Game& running, Window& window, const FragmentCounters& counters) {
    const std::vector<RouteInput>& route = playthroughRoute();
    LitReference litReference(*running.level);
    RouteRun run;
    run.sizes[0].framebuffer = resizeWindow(window, windowSizes[0]);
    size_t currentSize = 0;
    int32_t framesAtSize = 0;
    size_t nextInput = 0;
    for (int32_t frame = 0; frame < routeFrameLimit; ++frame) {
        for (; nextInput < route.size() && route[nextInput].level == 1 && route[nextInput].frame <= frame;
             ++nextInput) {
            pressKey(running, route[nextInput].key, route[nextInput].action);
        }
        const size_t sizeIndex = sizeOfFrame(frame);
        SizeRun& atSize = run.sizes[sizeIndex];
        if (sizeIndex != currentSize) {
            atSize.framebuffer = resizeWindow(window, windowSizes[sizeIndex]);
            currentSize = sizeIndex;
            framesAtSize = 0;
        }
        const bool debugFrame = sizeIndex == 0 && frame % 3 == 1;
        const bool textFrame = sizeIndex == 0 && frame % 3 == 2;
        if (debugFrame != (debugDrawer->getDebugMode() != 0)) {
            pressKey(running, GLFW_KEY_1, GLFW_PRESS);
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
        ++framesAtSize;
        if (frame >= warmUpFrames && framesAtSize > resizeSettleFrames) {
            FrameSeries& series = debugFrame ? run.debug : textFrame ? run.text : atSize.game;
            timer.addTo(series);
            run.frames.push_back({frame, sizeIndex,
                                  debugFrame  ? RouteFrame::Kind::PhysicsDebug
                                  : textFrame ? RouteFrame::Kind::EveryText
                                              : RouteFrame::Kind::Plain,
                                  series.wallMs.frameTimesMs.back()});
            if (!debugFrame && !textFrame) {
                atSize.gameFragments.add(counters.read(), atSize.framebuffer);
                atSize.gameCosts.add(running.lastFrameCosts, series.cpuMs.frameTimesMs.back());
            }
        }
        if (endsBurstSegment(frame, sizeIndex)) {
            if (sizeIndex == 0) {
                runBurst(window, run.empty, [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
                run.debug.closeBurst();
                run.text.closeBurst();
            }
            atSize.game.closeBurst();
            runBurst(window, atSize.litReference, [&] { litReference.drawFrame(running.hud); });
            // Counted apart from the timed burst, since reading a count waits for the frame.
            counters.begin();
            litReference.drawFrame(running.hud);
            counters.end();
            atSize.litReferenceFragments.add(counters.read(), atSize.framebuffer);
        }
    }
    resizeWindow(window, windowSizes[0]);
    return run;
}

TurnsRun alternateWithKey(Game& running, int key) {
    TurnsRun run;
    for (int32_t frame = 0; frame < warmUpFrames; ++frame) {
        running.runFrame(routeFrameSeconds);
    }
    // The first paused frame of a burst, left out, draws the world it then keeps.
    const auto gameFrame = [&] { running.runFrame(routeFrameSeconds); };
    for (int32_t turn = 0; turn < turnsOfEach; ++turn) {
        timeBurst(run.game, gameFrame);
        pressKey(running, key, GLFW_PRESS);
        timeBurst(run.toggled, gameFrame);
        pressKey(running, key, GLFW_PRESS);
    }
    return run;
}
