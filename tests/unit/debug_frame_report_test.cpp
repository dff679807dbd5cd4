/*
 * Tests reportFrameCounters, which prints the frame time and the drawn object count to stdout as
 * two switches in the global frameState allow, and glErrorMessage's texts. The fixture resets
 * frameState before and after each test, because the tests change it.
 */
#include "app/debug/FrameReport.h"
#include "core/FrameState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FrameReportTest : public ::testing::Test {
protected:
    void SetUp() override { resetFrameState(); }
    void TearDown() override { resetFrameState(); }

    // Captures only what this one call prints, so each expectation sees a single frame's output.
    static std::string report(double windowDeltaT) {
        testing::internal::CaptureStdout();
        reportFrameCounters(windowDeltaT);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(FrameReportTest, NothingWhileBothOutputsAreOff) {
    frameState.drawnObjects = 5;
    EXPECT_EQ(report(0.02), "");
    // The count stays -1 while output is off, so once it is turned on any current count differs
    // and is printed, even 0.
    EXPECT_EQ(frameState.lastReportedDrawnObjects, -1);
}

TEST_F(FrameReportTest, FrameTimeInMillisecondsWithSixSignificantDigits) {
    frameState.showFrameTime = true;
    // 1/60 s is 16.666... ms, shown to six significant digits as 16.6667.
    EXPECT_EQ(report(1.0 / 60.0), "deltaT: 16.6667ms\n");
    EXPECT_EQ(report(0.0125), "deltaT: 12.5ms\n");
}

TEST_F(FrameReportTest, DrawnObjectCountOnlyWhenItChanged) {
    frameState.showDrawnObjects = true;
    frameState.drawnObjects = 7;
    EXPECT_EQ(report(0.0), "draw 7 Objects\n");
    EXPECT_EQ(report(0.0), "");
    frameState.drawnObjects = 9;
    EXPECT_EQ(report(0.0), "draw 9 Objects\n");
    EXPECT_EQ(frameState.lastReportedDrawnObjects, 9);
}

TEST_F(FrameReportTest, FrameTimeComesBeforeTheCount) {
    frameState.showFrameTime = true;
    frameState.showDrawnObjects = true;
    frameState.drawnObjects = 0;
    EXPECT_EQ(report(0.004), "deltaT: 4ms\ndraw 0 Objects\n");
}

TEST(GlErrorMessage, SixTextsAndNothingForNoError) {
    EXPECT_EQ(glErrorMessage(GL_NO_ERROR), nullptr);
    const struct {
        GLenum error;
        std::string text;
    } cases[] = {
        {GL_INVALID_ENUM, "GL: enum argument out of range."},
        {GL_INVALID_VALUE, "GL: Numeric argument out of range."},
        {GL_INVALID_OPERATION, "GL: Operation illegal in current state."},
        {GL_OUT_OF_MEMORY, "GL: Not enough memory left to execute command."},
        {GL_INVALID_FRAMEBUFFER_OPERATION, "GL: Framebuffer object is not complete."},
        {GL_STACK_OVERFLOW, "GL: Unknown error."},
        {0x1234, "GL: Unknown error."},
    };
    // Asserting non-null first means a null result is never turned into a std::string for the
    // comparison.
    for (const auto& c : cases) {
        ASSERT_NE(glErrorMessage(c.error), nullptr) << c.error;
        EXPECT_EQ(glErrorMessage(c.error), c.text) << c.error;
    }
}

}  // namespace
