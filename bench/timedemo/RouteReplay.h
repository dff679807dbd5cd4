// The timed runs of the timedemo: the play-through's level-1 route in the real game, at three window
// sizes, with bursts of reference frames spread over it, and playing frames in turns with paused ones
// or with F2 on.
// The timedemo's main runs each once on a running Game and prints what they collected.
#pragma once

#include "FragmentCounters.h"
#include "FrameStats.h"

#include "app/game/FrameCosts.h"
#include "app/window/Framebuffer.h"

#include "core/CpuTime.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

class Game;
class Window;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The route runs at the first size, in turns with short blocks at the others.
constexpr size_t windowSizeCount = 3;
constexpr std::array<WindowSize, windowSizeCount> windowSizes = {{{800, 600}, {1280, 720}, {1920, 1080}}};
constexpr int32_t warmUpFrames = 30;

// Wall and CPU time (the process's, all threads) of a series of frames, in bursts.
struct FrameSeries {
    Bursts wallMs;
    Bursts cpuMs;

    void closeBurst() {
        wallMs.closeBurst();
        cpuMs.closeBurst();
    }
};

// Wall and process CPU time of one frame, from its construction until addTo.
class FrameTimer {
public:
    FrameTimer() : wallStart(std::chrono::steady_clock::now()), cpuStartMs(processCpuMs()) {}
    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
            .count();
    }
    void addTo(FrameSeries& series) const {
        series.cpuMs.frameTimesMs.push_back(processCpuMs() - cpuStartMs);
        series.wallMs.frameTimesMs.push_back(wallMs());
    }

private:
    std::chrono::steady_clock::time_point wallStart;
    double cpuStartMs;
};

// Fragments per pixel of the window, one entry per frame.
struct FragmentSeries {
    std::vector<double> rasterized;
    std::vector<double> passed;

    void add(const FragmentCounts& counts, const FramebufferSize& framebuffer);
};

// Where each frame's process CPU time went, in ms: the game's phases on the main thread and the
// rest (the driver's rasterizer threads, the swap, the sound mixer).
struct CostSeries {
    std::vector<double> physicsMs;
    std::vector<double> updateMs;
    std::vector<double> drawMs;
    std::vector<double> restMs;
    std::vector<double> frameMs;
    std::vector<double> ghostMs;  // part of updateMs and drawMs

    void add(const FrameCosts& costs, double frameCpuMs);
};

// One timed frame of the route, for the frame-time graph.
struct RouteFrame {
    enum class Kind { Plain, PhysicsDebug, EveryText };
    int32_t frame = 0;  // from the route's first frame
    size_t size = 0;    // an index into windowSizes
    Kind kind = Kind::Plain;
    double wallMs = 0.0;
};

// Plain game frames and lit reference frames at one window size; each game burst holds the game
// frames before the lit reference burst of the same index.
struct SizeRun {
    FramebufferSize framebuffer;  // as the window got it
    FrameSeries game;
    FrameSeries litReference;
    FragmentSeries gameFragments;
    FragmentSeries litReferenceFragments;
    CostSeries gameCosts;
};

// At the first size the game frames take turns: plain, with the physics debug drawing, with every
// text on; after each 100 frames come a burst of the empty loop and one of the lit reference frame.
// Within each 100 frames a block of 20 plain frames runs at the second size and one at the third,
// each followed by a lit reference burst at its size; the two blocks change places every 100 frames.
// So every series shares whatever else the machine is doing at the time, and every size sees the
// whole route.
struct RouteRun {
    std::array<SizeRun, windowSizeCount> sizes;
    FrameSeries debug;  // at the first size, in bursts beside its game bursts
    FrameSeries text;
    FrameSeries empty;
    std::vector<RouteFrame> frames;  // every frame kept in a series above, in the route's order
    double exitFrameMs = 0.0;        // the frame whose exit trigger built level 2; 0 if none did
};

// Replays the level-1 part of the route, from the game's first frame to the exit trigger. Leaves the
// window at the first size.
RouteRun replayLevelOne(Game& running, Window& window, const FragmentCounters& counters);

// Game frames and frames after `key` is pressed (P: paused, the menu over the still picture; F2:
// the frame time and its graph) in turns at the start of level 1, standing still; the n-th burst of
// each side by side.
struct TurnsRun {
    FrameSeries game;
    FrameSeries toggled;
};

TurnsRun alternateWithKey(Game& running, int key);

// Sets the window to `size` and waits (a second at most) until its framebuffer has it; what it got.
FramebufferSize resizeWindow(Window& window, WindowSize size);

// A key as the window would queue it, taken at once.
void pressKey(Game& running, int key, int action);
