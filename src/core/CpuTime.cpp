/*
 * Reads the calling thread's and the whole process's CPU clocks with clock_gettime and converts
 * each timespec to milliseconds.
 */
#include "core/CpuTime.h"

#include <ctime>

namespace {

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

}  // namespace

double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }

double processCpuMs() { return clockMs(CLOCK_PROCESS_CPUTIME_ID); }
