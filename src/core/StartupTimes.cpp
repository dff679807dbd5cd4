/*
 * Keeps the process-wide start-up record behind one mutex, so copies, resets and the additions of
 * steps on several threads never interleave.
 */
#include "core/StartupTimes.h"

#include <mutex>

namespace {

// Steps on several threads add to the record at once.
std::mutex recordMutex;
StartupTimes record;

}  // namespace

StartupTimes startupTimesSoFar() {
    const std::lock_guard<std::mutex> lock(recordMutex);
    return record;
}

void resetStartupTimes() {
    const std::lock_guard<std::mutex> lock(recordMutex);
    record = StartupTimes{};
}

double millisecondsSince(StartupClock::time_point start) {
    return std::chrono::duration<double, std::milli>(StartupClock::now() - start).count();
}

StartupStep::~StartupStep() {
    // Time is measured before taking the lock, so waiting on another step is not counted.
    const double elapsedMs = millisecondsSince(start);
    const std::lock_guard<std::mutex> lock(recordMutex);
    record.*step += elapsedMs;
}
