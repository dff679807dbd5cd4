#include "core/RunTimeText.h"

#include <cmath>
#include <cstdio>

namespace {

// Far beyond any run, and small enough to stay exact in whole milliseconds.
constexpr double longestShownSeconds = 1e9;

}  // namespace

void formatRunTime(char* buffer, size_t size, double seconds) {
    const double shown =
        std::isfinite(seconds) && seconds > 0.0 ? std::fmin(seconds, longestShownSeconds) : 0.0;
    const long long hundredths = std::llround(shown * 1000.0) / 10;
    std::snprintf(buffer, size, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
}
