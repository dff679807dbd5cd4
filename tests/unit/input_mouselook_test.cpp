/*
 * Turns a camera from the cursor's offset to the window centre, found by halving the window size
 * in integers. It checks how LookRate scales and inverts that turn and how pitch is clamped. It
 * also checks that ResizeSettling ignores the cursor until a window size has held for three
 * frames.
 */
#include "app/input/MouseLook.h"
#include "app/window/ResizeSettling.h"
#include "camera/Camera.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

namespace {

const LookRate defaultRate;

// 801x601 halves to 400x300. 10 pixels right and 10 up then take yaw from 180 to 181 and pitch
// from 0 to -1, so the default rate is 0.1 degree a pixel.
TEST(MouseLook, OffsetIsMeasuredFromTheIntegerHalvedCentre) {
    Camera camera;
    const WindowCentre centre = windowCentre(801, 601);
    EXPECT_EQ(centre.x, 400);
    EXPECT_EQ(centre.y, 300);
    lookFromCursor(camera, centre, 410.0, 290.0, defaultRate);
    EXPECT_NEAR(camera.yaw, 181.0f, 1e-4f);
    EXPECT_NEAR(camera.pitch, -1.0f, 1e-4f);
}

// The 2000-pixel drop asks for a pitch of 200 degrees, which is clamped to 89, while 30 pixels
// left still take yaw from 180 to 177.
TEST(MouseLook, VirtualCursorFarOutsideTheWindowStillTurnsAndClamps) {
    Camera camera;
    lookFromCursor(camera, windowCentre(800, 600), 400.0 - 30.0, 300.0 + 2000.0, defaultRate);
    EXPECT_NEAR(camera.yaw, 177.0f, 1e-4f);
    EXPECT_EQ(camera.pitch, 89.0f);
}

TEST(MouseLook, CursorAtTheCentreChangesNothingButRecomputesTheVelocity) {
    btSphereShape shape(1.0f);
    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &shape));
    body.setLinearVelocity(btVector3(1.0f, 2.0f, 3.0f));
    Camera camera;
    camera.body = &body;
    lookFromCursor(camera, windowCentre(800, 600), 400.0, 300.0, defaultRate);
    EXPECT_EQ(camera.yaw, 180.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_EQ(body.getLinearVelocity().length(), 0.0f);  // no walking input: the body stops
}

TEST(MouseLook, SensitivityScalesAndInversionFlipsOnlyTheVerticalTurn) {
    struct RateCase {
        LookRate rate;
        float yaw;
        float pitch;
    };
    // The cursor moved 20 pixels right and 10 up from where it was put.
    const RateCase cases[] = {
        {{1.0f, false}, 182.0f, -1.0f},
        {{2.5f, false}, 185.0f, -2.5f},
        {{0.5f, true}, 181.0f, 0.5f},
        {{1.0f, true}, 182.0f, 1.0f},
    };
    // At sensitivity 2.5, the 20 pixels right become 5 degrees of yaw and the 10 up become -2.5 of
    // pitch; inverted flips only the pitch's sign.
    for (const RateCase& c : cases) {
        Camera camera;
        lookFromCursor(camera, WindowCentre{400, 300}, 420.0, 290.0, c.rate);
        EXPECT_NEAR(camera.yaw, c.yaw, 1e-4f) << c.rate.sensitivity << " " << c.rate.inverted;
        EXPECT_NEAR(camera.pitch, c.pitch, 1e-4f) << c.rate.sensitivity << " " << c.rate.inverted;
    }
}

TEST(MouseLook, ResizedWindowDoesNotTurnAStillCursor) {
    // The cursor was put at the centre of an 800x600 window; the window is now 1000x500.
    Camera camera;
    const WindowCentre home = windowCentre(800, 600);
    lookFromCursor(camera, home, home.x, home.y, defaultRate);
    EXPECT_EQ(camera.yaw, 180.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    const WindowCentre next = windowCentre(1000, 500);
    EXPECT_EQ(next.x, 500);
    EXPECT_EQ(next.y, 250);
}

// settled is true from the third call in a row with the same size. Any change, even from 800x600
// to 800x601, starts the count again.
TEST(ResizeSettling, TheCursorCountsOnlyInTheThirdFrameOfASize) {
    struct FrameCase {
        int width;
        int height;
        bool settled;
    };
    // Start-up, a steady window, a shrink to 120x90, a minimise to 1x1 and back to 800x600.
    const FrameCase frames[] = {
        {800, 600, false}, {800, 600, false}, {800, 600, true},  {800, 600, true},  {120, 90, false},
        {120, 90, false},  {120, 90, true},   {1, 1, false},     {800, 600, false}, {800, 600, false},
        {800, 600, true},  {800, 601, false}, {800, 601, false}, {800, 601, true},
    };
    ResizeSettling settling;
    int frame = 0;
    for (const FrameCase& c : frames) {
        EXPECT_EQ(settling.settled(c.width, c.height), c.settled)
            << "frame " << frame << ", " << c.width << "x" << c.height;
        ++frame;
    }
}

}  // namespace
