// F2 in a real game: the frame-time graph shows under the counters, steady frames in green and a
// long frame in red, as wide as the time it took.
#include "GameTestWindow.h"
#include "shown_picture.h"

#include "app/game/Game.h"
#include "app/window/Framebuffer.h"
#include "app/window/Window.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct GraphPixels {
    int steady = 0;
    int hitch = 0;
};

// The graph's bars in the top right quarter of the picture (bottom row first).
GraphPixels graphPixels(const std::vector<unsigned char>& picture, const FramebufferSize& size) {
    GraphPixels counted;
    for (int32_t y = size.height * 3 / 4; y < size.height; ++y) {
        for (int32_t x = size.width / 2; x < size.width; ++x) {
            const unsigned char* pixel = &picture[(static_cast<size_t>(y) * size.width + x) * 3];
            const int red = pixel[0];
            const int green = pixel[1];
            const int blue = pixel[2];
            counted.steady += green > 170 && green > red + 50 && green > blue + 40 ? 1 : 0;
            counted.hitch += red > 230 && green < 140 && blue < 120 ? 1 : 0;
        }
    }
    return counted;
}

}  // namespace

TEST(FrameTimeGraph, F2DrawsTheLastFramesAndAHitchStandsOutInRed) {
    std::unique_ptr<Game> game = startQuietGame();
    game->running = true;
    const FramebufferSize size = game->window->framebufferSize();
    const auto shown = [&] {
        return graphPixels(shownPicture(game->window->handle, size.width, size.height), size);
    };
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(game->runFrame(1.0 / 60.0));
    }
    const GraphPixels before = shown();
    EXPECT_EQ(before.steady, 0);  // no graph without F2

    testing::internal::CaptureStdout();
    sendInput(*game, keyEvent(GLFW_KEY_F2, GLFW_PRESS));
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(game->runFrame(1.0 / 60.0));
    }
    const GraphPixels steady = shown();
    // Sixty frames of 1/60 s in as many columns, each 16.7 ms of the graph's 50 ms: a third of its
    // 60 pixels (a tenth of the window's height).
    EXPECT_GE(steady.steady, 55 * 20);
    EXPECT_EQ(steady.hitch, 0);

    ASSERT_TRUE(game->runFrame(0.2));
    ASSERT_TRUE(game->runFrame(1.0 / 60.0));
    testing::internal::GetCapturedStdout();
    const GraphPixels hitch = shown();
    // A fifth of a second spans twelve of the 240 columns that hold four seconds, at full height.
    EXPECT_GE(hitch.hitch, 12 * 55);
    EXPECT_GE(hitch.steady, 55 * 20);
    endQuietGame(game);
}
