// The time as the player reads it on the cards and the on-screen timer.
#include "core/RunTimeText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(RunTimeText, MinutesSecondsAndHundredths) {
    struct Case {
        double seconds;
        const char* shown;
    };
    const Case cases[] = {
        {0.0, "0:00.00"},
        {0.29, "0:00.29"},  // 0.29 * 100 is just under 29 in floating point
        {0.0049, "0:00.00"},
        {0.0099, "0:00.01"},  // 10 ms once taken to the millisecond
        {9.5, "0:09.50"},
        {59.999, "0:59.99"},
        {60.0, "1:00.00"},
        {83.45, "1:23.45"},
        {83.419, "1:23.41"},
        {178.532, "2:58.53"},
        {3599.99, "59:59.99"},
        {3600.0, "60:00.00"},
        {6000.5, "100:00.50"},
        {-3.0, "0:00.00"},
        {std::nan(""), "0:00.00"},
        {-std::numeric_limits<double>::infinity(), "0:00.00"},
        {std::numeric_limits<double>::infinity(), "0:00.00"},
        {1e12, "16666666:40.00"},  // held at a billion seconds
    };
    for (const Case& c : cases) {
        char buffer[32];
        formatRunTime(buffer, sizeof buffer, c.seconds);
        EXPECT_EQ(std::string(buffer), c.shown) << c.seconds;
    }
}

TEST(RunTimeText, ASmallBufferIsCutAndEnded) {
    char buffer[8] = "xxxxxxx";
    formatRunTime(buffer, 5, 83.45);
    EXPECT_EQ(std::string(buffer), "1:23");
    EXPECT_EQ(buffer[5], 'x');
}

}  // namespace
