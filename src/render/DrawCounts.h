// What the render layer asked of the GL since the counts were last reset: draw calls, triangles
// submitted and the state changes around them. Counted where the draws are issued (meshes, frame
// uniforms, words); whoever measures (the timedemo) resets them before a frame and reads them after
// it. A watcher, when set, hears of each mesh draw before and after it is issued, so a measurement
// can bracket it with queries. Main thread only.
#pragma once

#include <cstdint>

class Mesh;

struct DrawCounts {
    uint64_t drawCalls = 0;   // GL draw calls issued
    uint64_t drawRanges = 0;  // index ranges they drew: one per plain draw, several per multi-draw
    uint64_t triangles = 0;
    uint64_t programBinds = 0;
    uint64_t textureBinds = 0;
    uint64_t uniformUploads = 0;
    uint64_t vertexArrayBinds = 0;

    // One draw call of `ranges` index ranges and `drawnTriangles` triangles.
    void countDraw(uint64_t ranges, uint64_t drawnTriangles) {
        drawCalls += 1;
        drawRanges += ranges;
        triangles += drawnTriangles;
    }
};

extern DrawCounts drawCounts;

class MeshDrawWatcher {
public:
    virtual ~MeshDrawWatcher() = default;
    virtual void beforeDraw(const Mesh& mesh) = 0;
    virtual void afterDraw(const Mesh& mesh) = 0;
};

// None but while a measurement runs; it owns the watcher.
extern MeshDrawWatcher* meshDrawWatcher;
