#include "app/debug/FrameReport.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string reportedOnStderr() {
    testing::internal::CaptureStderr();
    reportGlError();
    return testing::internal::GetCapturedStderr();
}

const std::string enumText = "GL: enum argument out of range.\n";
const std::string valueText = "GL: Numeric argument out of range.\n";

void raiseInvalidEnum() { glEnable(0xDEAD); }
void raiseInvalidValue() { glLineWidth(-1.0f); }

TEST(GlErrorReport, ErrorsOfTwoFramesAreReportedOneAFrame) {
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(reportedOnStderr(), "");
    raiseInvalidEnum();
    EXPECT_EQ(reportedOnStderr(), enumText);
    raiseInvalidValue();
    EXPECT_EQ(reportedOnStderr(), valueText);
    EXPECT_EQ(reportedOnStderr(), "");
}

TEST(GlErrorReport, TwoErrorsOfOneFrameNeverShareAFrame) {
    raiseInvalidEnum();
    raiseInvalidValue();
    // A driver may keep one error flag per kind or only the first error; either way each
    // frame reports at most one line, and nothing is left for the third frame.
    const std::string first = reportedOnStderr();
    EXPECT_TRUE(first == enumText || first == valueText) << first;
    const std::string second = reportedOnStderr();
    EXPECT_TRUE(second.empty() || (second != first && (second == enumText || second == valueText))) << second;
    EXPECT_EQ(reportedOnStderr(), "");
}

}  // namespace
