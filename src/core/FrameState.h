// The global per-frame record: timing, the drawn-object count, the debug toggles and the
// next-level request. Written by the main loop, the key handlers and the overlap filter; main thread only.
#pragma once

#include <cstdint>

class Window;

struct FrameState {
    Window* window = nullptr;
    int32_t drawnObjects = 0;
    double deltaT = 0.0;  // seconds, the frame time everything but the free camera moves with
    bool showHelp = false;
    bool showFrameTime = false;
    bool nearestFiltering = false;
    bool wireframe = false;
    int32_t mipmapMode = 0;  // 0 linear, 1 nearest, 2 off
    bool nextLevelRequested = false;
    bool showDrawnObjects = false;
    bool frustumCulling = true;
    bool transparency = true;
    int32_t lastReportedDrawnObjects = -1;
};

extern FrameState frameState;

// Puts every field back to its start value (tests run several games in one process).
void resetFrameState();
