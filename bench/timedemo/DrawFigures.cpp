/*
 * Replays the level-1 route frame by frame, pressing each route key on its frame, and keeps the
 * render layer's draw counts of every frame after the warm-up. On frames past the warm-up whose
 * number is a multiple of sampleEveryFrames, a FragmentsByMesh is installed as the mesh draw
 * watcher so each mesh draw is bracketed by GL queries; their results are summed by mesh name once
 * that frame has run. The replay stops at the frame limit, when runFrame returns false, or once
 * the level is no longer 1. Bursts of the lit reference wall and of the same wall plainly textured
 * are then timed in alternation, and printDrawFigures turns all of it into medians, fragments per
 * pixel and a burst-by-burst ratio.
 */
#include "DrawFigures.h"

#include "LitReference.h"
#include "RouteReplay.h"
#include "playthrough_route.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "core/CpuTime.h"
#include "level/Level.h"
#include "render/Mesh.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int32_t routeFrameLimit = 6000;
constexpr int32_t sampleEveryFrames = 10;
// A burst runs 20 frames and keeps the last 15, since the first wallBurstSettleFrames are drawn
// but not timed.
constexpr int32_t wallBurstFrames = 20;
constexpr int32_t wallBurstSettleFrames = 5;
constexpr int32_t wallBurstPairs = 20;

// Brackets every mesh draw of a frame with a pair of queries and adds up their counts by mesh name.
class FragmentsByMesh : public MeshDrawWatcher {
public:
    // Without rasterized counting only the samples-passed query is begun, and every mesh's
    // rasterized count stays 0.
    explicit FragmentsByMesh(bool countsRasterized) : countsRasterized(countsRasterized) {}
    ~FragmentsByMesh() override {
        for (const Pending& pending : queries) {
            glDeleteQueries(2, pending.names);
        }
    }
    FragmentsByMesh(const FragmentsByMesh&) = delete;
    FragmentsByMesh& operator=(const FragmentsByMesh&) = delete;

    // The query pairs are a pool reused from frame to frame: a new pair is generated only when a
    // frame draws more meshes than any earlier one, and `used` counts this frame's draws.
    void beforeDraw(const Mesh&) override {
        if (used == queries.size()) {
            queries.push_back({});
            glGenQueries(2, queries.back().names);
        }
        if (countsRasterized) {
            glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries[used].names[0]);
        }
        glBeginQuery(GL_SAMPLES_PASSED, queries[used].names[1]);
    }
    // Only one query per target can be active, so each beforeDraw must be followed by this
    // afterDraw before the next mesh draw begins.
    void afterDraw(const Mesh& mesh) override {
        if (countsRasterized) {
            glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        }
        glEndQuery(GL_SAMPLES_PASSED);
        queries[used].mesh = mesh.name;
        ++used;
    }
    // Waits for the frame's queries and adds their results.
    void collect(std::map<std::string, MeshFragments>& byMesh) {
        // GL_QUERY_RESULT makes each read wait until the GL has finished that draw, so collecting
        // stalls until the sampled frame is done.
        for (size_t index = 0; index < used; ++index) {
            MeshFragments& counted = byMesh[queries[index].mesh];
            counted.mesh = queries[index].mesh;
            counted.draws += 1;
            GLuint64 result = 0;
            if (countsRasterized) {
                glGetQueryObjectui64v(queries[index].names[0], GL_QUERY_RESULT, &result);
                counted.rasterized += result;
            }
            glGetQueryObjectui64v(queries[index].names[1], GL_QUERY_RESULT, &result);
            counted.passed += result;
        }
        // Resetting `used` lets the next sampled frame reuse the pairs from the start of the pool.
        used = 0;
    }

private:
    // names[0] counts fragment shader invocations and names[1] samples passed, for the draw of the
    // mesh named.
    struct Pending {
        GLuint names[2] = {0, 0};
        std::string mesh;
    };
    bool countsRasterized;
    std::vector<Pending> queries;
    size_t used = 0;
};

// The CPU time is taken across the swap and glFinish, so each kept frame includes the wait for the
// GL to finish it; closeBurst marks the burst's end so the lit and plain bursts can be paired.
template <class DrawFrame>
void timeWallBurst(Window& window, Bursts& cpuMs, DrawFrame drawFrame) {
    for (int32_t frame = 0; frame < wallBurstFrames; ++frame) {
        const double startMs = processCpuMs();
        drawFrame();
        glfwSwapBuffers(window.handle);
        glFinish();
        if (frame >= wallBurstSettleFrames) {
            cpuMs.frameTimesMs.push_back(processCpuMs() - startMs);
        }
    }
    cpuMs.closeBurst();
}

double medianOf(std::vector<double> values) { return summarizeFrames(values).medianMs; }

// Field is a pointer to a DrawCounts member, such as &DrawCounts::triangles, read from every frame
// and taken as a double.
template <class Field>
double medianCount(const std::vector<DrawCounts>& frames, Field field) {
    std::vector<double> values;
    for (const DrawCounts& counts : frames) {
        values.push_back(static_cast<double>(counts.*field));
    }
    return medianOf(values);
}

}  // namespace

DrawFigures figureDraws(Game& running, const FragmentCounters& counters) {
    DrawFigures figures;
    FragmentsByMesh watcher(counters.countsRasterized());
    std::map<std::string, MeshFragments> byMesh;
    const FramebufferSize framebuffer = running.window->framebufferSize();
    const std::vector<RouteInput>& route = playthroughRoute();
    size_t nextInput = 0;
    for (int32_t frame = 0; frame < routeFrameLimit; ++frame) {
        for (; nextInput < route.size() && route[nextInput].level == 1 && route[nextInput].frame <= frame;
             ++nextInput) {
            pressKey(running, route[nextInput].key, route[nextInput].action);
        }
        const bool sampled = frame >= warmUpFrames && frame % sampleEveryFrames == 0;
        // The watcher is in place only during runFrame, so the wall bursts below are never
        // watched; drawCounts is zeroed so the value kept is this frame's alone.
        meshDrawWatcher = sampled ? &watcher : nullptr;
        drawCounts = DrawCounts{};
        const bool goesOn = running.runFrame(routeFrameSeconds);
        meshDrawWatcher = nullptr;
        // The frame that ended the run or left level 1 is neither collected nor kept.
        if (!goesOn || running.level->currentLevel != 1) {
            break;
        }
        if (sampled) {
            watcher.collect(byMesh);
            ++figures.sampledFrames;
        }
        if (frame >= warmUpFrames) {
            figures.frames.push_back(drawCounts);
        }
    }
    figures.width = framebuffer.width;
    figures.height = framebuffer.height;
    // For example, 800x600 over 50 sampled frames gives 24,000,000 pixels.
    figures.sampledPixels =
        static_cast<double>(framebuffer.width) * framebuffer.height * figures.sampledFrames;
    for (const auto& named : byMesh) {
        figures.meshes.push_back(named.second);
    }
    std::sort(figures.meshes.begin(), figures.meshes.end(),
              [](const MeshFragments& a, const MeshFragments& b) { return a.rasterized > b.rasterized; });

    LitReference wall(*running.level);
    // Lit and plain bursts alternate so that drift over the run falls on both alike before their
    // ratios are paired.
    for (int32_t pair = 0; pair < wallBurstPairs; ++pair) {
        timeWallBurst(*running.window, figures.litWallCpuMs, [&] { wall.drawFrame(running.hud); });
        timeWallBurst(*running.window, figures.plainWallCpuMs,
                      [&] { wall.drawPlainTexturedFrame(running.hud); });
    }
    return figures;
}

void printDrawFigures(std::ostream& out, const DrawFigures& figures) {
    const std::vector<DrawCounts>& frames = figures.frames;
    char line[200];
    out << "\nwhat a plain game frame asks of the GL (medians over " << frames.size() << " route frames, "
        << figures.width << "x" << figures.height << "):\n";
    std::snprintf(line, sizeof line,
                  "draw calls %.0f (index ranges %.0f), triangles %.0f, program binds %.0f, texture binds "
                  "%.0f, uniform uploads %.0f, vertex array binds %.0f\n",
                  medianCount(frames, &DrawCounts::drawCalls), medianCount(frames, &DrawCounts::drawRanges),
                  medianCount(frames, &DrawCounts::triangles), medianCount(frames, &DrawCounts::programBinds),
                  medianCount(frames, &DrawCounts::textureBinds),
                  medianCount(frames, &DrawCounts::uniformUploads),
                  medianCount(frames, &DrawCounts::vertexArrayBinds));
    out << line;
    out << "fragments per pixel by mesh (every " << sampleEveryFrames << "th frame, " << figures.sampledFrames
        << " frames): draws per frame, rasterized, passed\n";
    double rasterizedTotal = 0.0;
    double passedTotal = 0.0;
    for (const MeshFragments& mesh : figures.meshes) {
        // Counts become fragments per pixel; 48,000,000 rasterized over 24,000,000 sampled pixels
        // prints 2.00.
        const double rasterized = static_cast<double>(mesh.rasterized) / figures.sampledPixels;
        const double passed = static_cast<double>(mesh.passed) / figures.sampledPixels;
        rasterizedTotal += rasterized;
        passedTotal += passed;
        std::snprintf(line, sizeof line, "  %-28s %6.2f %6.3f %6.3f\n", mesh.mesh.c_str(),
                      static_cast<double>(mesh.draws) / figures.sampledFrames, rasterized, passed);
        out << line;
    }
    std::snprintf(line, sizeof line, "  %-28s %6s %6.3f %6.3f  (words not included)\n", "all meshes", "",
                  rasterizedTotal, passedTotal);
    out << line;
    // Each lit burst's median is set against the plain burst timed right after it, and the median
    // of those ratios is printed.
    const double shaderRatio = medianOf(pairedRatios(figures.litWallCpuMs, figures.plainWallCpuMs));
    std::snprintf(
        line, sizeof line,
        "lit reference wall / the same wall plainly textured (CPU time, median of the burst-by-burst "
        "ratios): %.2fx\n",
        shaderRatio);
    out << line;
}
