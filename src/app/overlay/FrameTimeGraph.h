// F2's graph of the last few seconds' frame times, laid out as solid rectangles for the text
// drawer: a dark panel, faint lines at 60 and 30 FPS, and a bar per pixel column, each as tall as
// the longest frame in its span of time, so a hitch is as wide as it was long and never falls
// between columns.
// Frames far longer than the mean stand out in the warning colour. No GL; the text overlay owns one
// and lays it out in each frame that shows it; no allocation.
#pragma once

#include "app/overlay/FrameRateMeter.h"
#include "render/TextLayout.h"
#include "render/TextVertices.h"

#include <array>
#include <cstddef>

class FrameTimeGraph {
public:
    // The frame time at the graph's full height; longer frames are cut there.
    static constexpr double fullHeightSeconds = 0.05;
    // A frame this many times the published mean or longer is drawn as a hitch.
    static constexpr double hitchFactor = 2.0;
    static constexpr size_t maxColumns = 1024;

    // The graph of `meter`'s history filling `area` (framebuffer pixels, y down), the newest frame
    // at the right edge.
    void layOut(const FrameRateMeter& meter, const PixelRect& area);

    const PixelRect* rectangles() const { return shapes.data(); }
    const Rgba* colors() const { return shapeColors.data(); }
    size_t count() const { return shapeCount; }

private:
    void add(const PixelRect& rectangle, Rgba color);

    static constexpr size_t maxShapes = maxColumns + 3;  // the panel, two lines, the columns
    std::array<PixelRect, maxShapes> shapes{};
    std::array<Rgba, maxShapes> shapeColors{};
    size_t shapeCount = 0;
    std::array<double, maxColumns> longestInColumn{};
};
