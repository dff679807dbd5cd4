// How long each step of the start-up took, in wall-clock ms: a process-wide record that the code of
// each step adds to while it runs, and that the timedemo reads after the first frame. The game itself
// only fills it. Steps may run on any thread, side by side; a step's time is its own, so steps that
// overlap add up to more than the start-up took.
#pragma once

#include <chrono>

struct StartupTimes {
    double shadersMs = 0.0;        // compiling and linking the GL programs
    double modelImportMs = 0.0;    // Assimp reading the Collada files into mesh data
    double textureDecodeMs = 0.0;  // DevIL decoding the image files on the main thread, and their mipmaps
    double texturesAheadMs = 0.0;  // the same for the files decoded ahead, on a thread of their own
    double textureWaitMs = 0.0;    // the main thread waiting for a file decoded ahead
    double textureUploadMs = 0.0;  // GL texture upload and mipmaps
    double fontMs = 0.0;           // fontconfig lookup, FreeType face and glyph atlases
    double soundMs = 0.0;          // opening the OpenAL device and the engine
    double physicsMs = 0.0;        // the world, the shape templates and the level's bodies
};

// Filled since the process started (or the last resetStartupTimes).
StartupTimes startupTimesSoFar();
void resetStartupTimes();

using StartupClock = std::chrono::steady_clock;

// Wall-clock ms since `start`.
double millisecondsSince(StartupClock::time_point start);

// Adds the time from its creation to its end to one step of the record; any thread.
class StartupStep {
public:
    explicit StartupStep(double StartupTimes::*step) : step(step), start(StartupClock::now()) {}
    ~StartupStep();
    StartupStep(const StartupStep&) = delete;
    StartupStep& operator=(const StartupStep&) = delete;

private:
    double StartupTimes::*step;
    StartupClock::time_point start;
};
