// What the frame takes from the framebuffer's size, the projection it feeds, and where the window
// goes when it fills a monitor and comes back.
#include "app/window/Framebuffer.h"
#include "app/window/ScreenArea.h"
#include "camera/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Framebuffer, OnlyASizeWithPixelsIsDrawn) {
    struct DrawCase {
        FramebufferSize size;
        bool drawn;
    };
    const DrawCase cases[] = {
        {{0, 0}, false},    {{0, 600}, false}, {{800, 0}, false},
        {{-1, 600}, false}, {{1, 1}, true},    {{800, 600}, true},
    };
    for (const DrawCase& c : cases) {
        EXPECT_EQ(canDraw(c.size), c.drawn) << c.size.width << "x" << c.size.height;
    }
}

TEST(Framebuffer, AspectIsWidthOverHeightAndKeepsTheOldProjectionAt800x600) {
    EXPECT_EQ(aspectRatio({800, 600}), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(aspectRatio({1920, 1080}), 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(aspectRatio({2560, 1600}), 1.6f);  // a HiDPI framebuffer of a 1280x800 window
    EXPECT_FLOAT_EQ(aspectRatio({600, 800}), 0.75f);
}

TEST(Projection, FieldOfViewAndAspectShapeTheMatrix) {
    struct ProjectionCase {
        float fieldOfViewDegrees;
        float aspect;
        float xScale;  // element [0][0]
        float yScale;  // element [1][1]
    };
    const ProjectionCase cases[] = {
        {50.0f, 4.0f / 3.0f, 1.6083802f, 2.1445069f},
        {90.0f, 1.0f, 1.0f, 1.0f},
        {90.0f, 2.0f, 0.5f, 1.0f},
        {60.0f, 16.0f / 9.0f, 0.97427857f, 1.7320508f},
    };
    for (const ProjectionCase& c : cases) {
        const glm::mat4 projection = projectionMatrix(c.fieldOfViewDegrees, c.aspect, 0.01f, 300.0f);
        EXPECT_NEAR(projection[0][0], c.xScale, 1e-5f) << c.fieldOfViewDegrees << " " << c.aspect;
        EXPECT_NEAR(projection[1][1], c.yScale, 1e-5f) << c.fieldOfViewDegrees << " " << c.aspect;
        EXPECT_FLOAT_EQ(projection[2][2], -1.0000668f);
        EXPECT_FLOAT_EQ(projection[3][2], -0.020000668f);
    }
}

TEST(Projection, CameraOverloadUsesTheCamerasValues) {
    Camera camera;
    camera.fieldOfView = 70.0f;
    camera.aspectRatio = 2.0f;
    camera.nearPlane = 0.5f;
    camera.farPlane = 50.0f;
    EXPECT_EQ(projectionMatrix(camera), projectionMatrix(70.0f, 2.0f, 0.5f, 50.0f));
}

TEST(ScreenAreas, OverlapIsTheSharedRectangle) {
    const ScreenArea monitor{0, 0, 1920, 1080};
    EXPECT_EQ(overlapArea(monitor, {100, 100, 800, 600}), 800LL * 600);
    EXPECT_EQ(overlapArea(monitor, {1800, 1000, 800, 600}), 120LL * 80);
    EXPECT_EQ(overlapArea(monitor, {1920, 0, 800, 600}), 0);  // touching edges share nothing
    EXPECT_EQ(overlapArea(monitor, {-900, 100, 800, 600}), 0);
}

TEST(ScreenAreas, TheMonitorHoldingMostOfTheWindowIsChosen) {
    // A 1920x1080 monitor with a taller 2560x1440 one to its right.
    const std::vector<ScreenArea> monitors{{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    struct HoldCase {
        ScreenArea window;
        size_t monitor;
    };
    const HoldCase cases[] = {
        {{100, 100, 800, 600}, 0},   {{2000, 100, 800, 600}, 1},
        {{1500, 100, 800, 600}, 0},   // 420 columns on the first, 380 on the second
        {{1600, 1100, 800, 300}, 1},  // below the first monitor's bottom, still on the taller one
        {{5000, 5000, 800, 600}, 0},  // on none
        {{1520, 0, 800, 600}, 0},     // 400 columns on each: the first
    };
    for (const HoldCase& c : cases) {
        EXPECT_EQ(monitorHolding(c.window, monitors), c.monitor) << c.window.x << "," << c.window.y;
    }
}

TEST(ScreenAreas, WindowIsCentredOnItsMonitor) {
    struct CentreCase {
        const char* name;
        ScreenArea monitor;
        int width;
        int height;
        ScreenArea window;
    };
    const CentreCase cases[] = {
        {"on a second monitor", {1920, 0, 2560, 1440}, 800, 600, {1920 + 880, 420, 800, 600}},
        {"filling the monitor", {0, 0, 1024, 768}, 1024, 768, {0, 0, 1024, 768}},
        // A full-screen start at 800x600 leaves to the middle of the desktop's 1920x1080, not to
        // the corner of the 800x600 mode the monitor showed during the game.
        {"on the desktop of a full-screen start", {0, 0, 1920, 1080}, 800, 600, {560, 240, 800, 600}},
        {"larger than the monitor", {0, 0, 1024, 768}, 1280, 1024, {-128, -128, 1280, 1024}},
        {"on a monitor whose mode is unknown", {1920, 0, 0, 0}, 800, 600, {1920, 0, 800, 600}},
    };
    for (const CentreCase& c : cases) {
        const ScreenArea placed = centredIn(c.monitor, c.width, c.height);
        EXPECT_EQ(placed, c.window) << c.name << ": " << placed.x << "," << placed.y;
    }
}

}  // namespace
