/*
 * Formats the route's frame pacing as a fixed-width table on a stream and writes its kept frames
 * to a text file. Each table row runs one series through framePacing and prints the frame count,
 * median, p99, 1% and 0.1% lows and longest frame, each beside its ratio to the median. The last
 * line checks the first size's p99 ratio against pacingAim.
 */
#include "PacingReport.h"

#include <cstdio>
#include <fstream>

namespace {

std::string sizeText(const FramebufferSize& framebuffer) {
    return std::to_string(framebuffer.width) + "x" + std::to_string(framebuffer.height);
}

void printPacingRow(std::ostream& out, const std::string& name, const std::vector<double>& frameTimesMs) {
    const FramePacing pacing = framePacing(frameTimesMs);
    // snprintf cuts a row at the buffer's end if a long name would push it past 240 characters.
    char line[240];
    std::snprintf(line, sizeof line, "%-26s %6zu %7.2f %7.2f %5.2fx %7.1f %5.2fx %7.1f %5.2fx %7.1f %5.2fx\n",
                  name.c_str(), pacing.frames, pacing.medianMs, pacing.percentile99Ms,
                  pacing.percentile99Ratio(), pacing.onePercentLowFps, pacing.onePercentLowRatio(),
                  pacing.pointOnePercentLowFps, pacing.pointOnePercentLowRatio(), pacing.longestMs,
                  pacing.longestRatio());
    out << line;
}

// Plain, and any value not listed, falls through to "plain".
const char* kindName(RouteFrame::Kind kind) {
    switch (kind) {
        case RouteFrame::Kind::PhysicsDebug:
            return "debug";
        case RouteFrame::Kind::EveryText:
            return "text";
        case RouteFrame::Kind::Plain:
            break;
    }
    return "plain";
}

}  // namespace

void printPacing(std::ostream& out, const RouteRun& run) {
    out << "\nframe pacing of the route's plain game frames (wall time): 99th percentile by nearest rank;\n"
        << "1% and 0.1% lows: frames per second of the mean of the slowest 1% / 0.1% of frames (at least\n"
        << "one); each also as frame time over the median\n"
        << "                           frames  median     p99  /med  1% low  /med 0.1%low  /med longest  "
           "/med\n"
        << "                                       ms      ms           fps          fps            ms\n";
    for (const SizeRun& size : run.sizes) {
        printPacingRow(out, sizeText(size.framebuffer), size.game.wallMs.frameTimesMs);
    }
    // Takes every kept frame at the first size, plain, debug and text alike, whereas the rows
    // above hold only plain game frames.
    std::vector<double> everyFirstSizeFrame;
    for (const RouteFrame& frame : run.frames) {
        if (frame.size == 0) {
            everyFirstSizeFrame.push_back(frame.wallMs);
        }
    }
    printPacingRow(out, sizeText(run.sizes[0].framebuffer) + ", debug and text too", everyFirstSizeFrame);
    const FramePacing first = framePacing(run.sizes[0].game.wallMs.frameTimesMs);
    char line[200];
    // A 10 ms median with a 14 ms p99 gives 1.40x and prints met; a 16 ms p99 would give 1.60x and
    // MISSED.
    std::snprintf(line, sizeof line, "route p99 / median at %-9s %5.2fx  aim <= %.1fx    %s\n",
                  sizeText(run.sizes[0].framebuffer).c_str(), first.percentile99Ratio(), pacingAim,
                  first.percentile99Ratio() <= pacingAim ? "met" : "MISSED");
    out << line;
}

bool writeFrameTimes(const std::string& path, const RouteRun& run) {
    std::ofstream file(path);
    file << "# Corvalen timedemo: the route's kept frames; frame, size, kind, wall ms\n";
    // Writes one comment line per window size, ahead of the data, so a reader can skip lines
    // starting with #.
    for (size_t size = 0; size < windowSizeCount; ++size) {
        const FramePacing pacing = framePacing(run.sizes[size].game.wallMs.frameTimesMs);
        file << "# " << sizeText(run.sizes[size].framebuffer) << " median " << pacing.medianMs << " p99 "
             << pacing.percentile99Ms << '\n';
    }
    for (const RouteFrame& frame : run.frames) {
        file << frame.frame << ' ' << sizeText(run.sizes[frame.size].framebuffer) << ' '
             << kindName(frame.kind) << ' ' << frame.wallMs << '\n';
    }
    // A stream that failed to open stays failed through the writes, so the flush result reports
    // both cases.
    return static_cast<bool>(file.flush());
}
