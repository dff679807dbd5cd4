// Fuzzes the ghost file reader. Whatever the bytes, it returns a reason or a run; a run it takes
// holds only what the format allows (counts within their bounds, finite values, times from zero
// never falling), and the game writes it back byte for byte.
#include "core/GhostFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool isTime(double seconds) { return std::isfinite(seconds) && seconds >= 0.0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GhostRun run;
    run.levelId = "untouched";
    const std::string why = parseGhostFile(bytes, run);
    if (!why.empty()) {
        if (run.levelId != "untouched") {
            fail("a refused file changed the run");
        }
        return 0;
    }
    if (run.levelId.empty() || run.samples.size() > maxGhostSamples ||
        run.doorSeconds.size() > maxGhostDoors || !isTime(run.levelSeconds)) {
        fail("a taken file holds what the format does not allow");
    }
    float last = 0.0f;
    for (const GhostSample& sample : run.samples) {
        if (!isTime(sample.levelSeconds) || sample.levelSeconds < last || !std::isfinite(sample.eye[0]) ||
            !std::isfinite(sample.eye[1]) || !std::isfinite(sample.eye[2]) ||
            !std::isfinite(sample.yawDegrees) || !std::isfinite(sample.pitchDegrees) ||
            !std::isfinite(sample.rollDegrees)) {
            fail("a taken sample is not one the format allows");
        }
        last = sample.levelSeconds;
    }
    for (float seconds : run.doorSeconds) {
        if (!isTime(seconds)) {
            fail("a taken door time is not a time");
        }
    }
    if (ghostFileBytes(run) != bytes) {
        fail("the written file differs from the one read");
    }
    return 0;
}
