// What a game frame asks of the GL and where its fragments go: per frame the draw calls, triangles
// and state changes the render layer counted, and, on a sample of frames, the fragments each mesh
// rasterized and passed; beside them, what the lit reference wall costs against the same wall drawn
// plainly textured. Taken on an untimed replay of the level-1 route at the window's size. Run by the
// timedemo's main on a running Game of its own; GL context current.
#pragma once

#include "FragmentCounters.h"
#include "FrameStats.h"

#include "render/DrawCounts.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class Game;

struct MeshFragments {
    std::string mesh;
    uint64_t draws = 0;
    uint64_t rasterized = 0;
    uint64_t passed = 0;
};

struct DrawFigures {
    std::vector<DrawCounts> frames;     // one per frame of the route, warm-up left out
    std::vector<MeshFragments> meshes;  // summed over the sampled frames, most rasterized first
    int32_t width = 0;                  // the framebuffer's, in pixels
    int32_t height = 0;
    int32_t sampledFrames = 0;
    double sampledPixels = 0.0;  // the window's pixels times the sampled frames
    // Bursts side by side of the wall with the level's lighting and of it plainly textured.
    Bursts litWallCpuMs;
    Bursts plainWallCpuMs;
};

DrawFigures figureDraws(Game& running, const FragmentCounters& counters);
void printDrawFigures(std::ostream& out, const DrawFigures& figures);
