/*
 * Turns the meter's frame history into coloured rectangles: a dark panel, guide lines at the 60
 * and 30 FPS frame times, and up to maxColumns bars, each showing the longest frame that fell in
 * its slice of historySeconds. A bar whose frame reaches hitchFactor times the published mean
 * frame time takes the hitch colour. Each layOut resets shapeCount and refills shapes and
 * shapeColors in drawing order.
 */
#include "app/overlay/FrameTimeGraph.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Rgba panelColor{0, 0, 0, 165};
constexpr Rgba guideColor{255, 255, 255, 70};
constexpr Rgba barColor{120, 220, 140, 230};
constexpr Rgba hitchColor{255, 110, 90, 255};

}  // namespace

void FrameTimeGraph::layOut(const FrameRateMeter& meter, const PixelRect& area) {
    shapeCount = 0;
    const float columnsWide = std::floor(area.width);
    if (columnsWide < 1.0f || area.height < 1.0f) {
        return;
    }
    add(area, panelColor);
    // Heights are capped at fullHeightSeconds, so a longer frame fills the area without spilling
    // above it.
    const auto heightOf = [&area](double frameSeconds) {
        return static_cast<float>(std::min(frameSeconds / fullHeightSeconds, 1.0)) * area.height;
    };
    for (const double guideSeconds : {1.0 / 60.0, 1.0 / 30.0}) {
        // Each guide is one pixel tall, placed at its rounded height up from the area's bottom
        // because y grows downward.
        add({area.x, area.y + area.height - std::round(heightOf(guideSeconds)), area.width, 1.0f},
            guideColor);
    }

    const size_t columns = std::min(static_cast<size_t>(columnsWide), maxColumns);
    const double secondsPerColumn = FrameRateMeter::historySeconds / static_cast<double>(columns);
    std::fill_n(longestInColumn.begin(), columns, 0.0);
    const size_t frames = meter.historyFrames();
    double age = 0.0;  // from the end of the newest frame to the end of this one
    for (size_t frame = 0; frame < frames; ++frame) {
        // A long frame spans several columns: a hitch is as wide as the time it took.
        const double seconds = meter.framesAgo(frame);
        // Columns are counted back from the newest: 4 s over 200 columns gives 0.02 s each, so a
        // frame ending 0.05 s ago starts at back 2, and the loop stops at the first frame older
        // than the graph's width.
        const auto firstBack = static_cast<size_t>(age / secondsPerColumn);
        if (firstBack >= columns) {
            break;
        }
        // A 0.05 s frame at age 0.05 ends at ceil(0.1 / 0.02) - 1 = 4, so it fills backs 2 to 4.
        const auto lastBack =
            std::max(firstBack, static_cast<size_t>(std::ceil((age + seconds) / secondsPerColumn)) - 1);
        for (size_t back = firstBack; back <= std::min(lastBack, columns - 1); ++back) {
            // Back 0 is the rightmost column, so the graph runs from oldest at the left to newest
            // at the right.
            double& longest = longestInColumn[columns - 1 - back];
            longest = std::max(longest, seconds);
        }
        age += seconds;
    }

    const float columnWidth = area.width / static_cast<float>(columns);
    // Before the first refresh the mean is 0, so hitchSeconds is 0 and no column is marked as a
    // hitch.
    const double hitchSeconds = meter.meanFrameSeconds() * hitchFactor;
    for (size_t column = 0; column < columns; ++column) {
        const double longest = longestInColumn[column];
        if (longest <= 0.0) {
            continue;
        }
        // At least one pixel tall, so even the shortest frame shows.
        const float height = std::max(1.0f, std::round(heightOf(longest)));
        // Both edges are floored from the fractional column width, so neighbouring bars meet
        // without gaps or overlap.
        const float left = area.x + std::floor(static_cast<float>(column) * columnWidth);
        const float right = area.x + std::floor(static_cast<float>(column + 1) * columnWidth);
        const bool hitch = hitchSeconds > 0.0 && longest >= hitchSeconds;
        add({left, area.y + area.height - height, right - left, height}, hitch ? hitchColor : barColor);
    }
}

void FrameTimeGraph::add(const PixelRect& rectangle, Rgba color) {
    // Appends at shapeCount; one layOut adds at most the panel, two guides and maxColumns bars.
    shapes[shapeCount] = rectangle;
    shapeColors[shapeCount] = color;
    ++shapeCount;
}
