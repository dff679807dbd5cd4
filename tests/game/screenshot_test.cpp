// F12 in a real game: the frame as the window shows it, overlay and all, lands in a PNG under a
// fresh name; the window says where for two seconds; a save that fails says why and play goes on;
// a paused game leaves F12 to its menu.
#include "GameTestWindow.h"
#include "ScratchFolder.h"
#include "shown_picture.h"

#include "app/game/Game.h"
#include "app/window/Framebuffer.h"
#include "app/window/Window.h"
#include "render/ImageFile.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double frameSeconds = 1.0 / 8.0;  // exact in binary, so the notice's age adds up exactly

// The notice's colours: a saved screenshot's news and a failure's warning.
constexpr unsigned char newsColor[3] = {255, 226, 140};
constexpr unsigned char warningColor[3] = {255, 110, 90};

// Pixels of about `color` in the top fifth of the picture, where the notice shows.
int noticePixels(const std::vector<unsigned char>& frame, const FramebufferSize& size,
                 const unsigned char (&color)[3]) {
    int count = 0;
    for (int32_t y = size.height * 4 / 5; y < size.height; ++y) {
        for (int32_t x = 0; x < size.width; ++x) {
            const unsigned char* pixel = &frame[(static_cast<size_t>(y) * size.width + x) * 3];
            bool near = true;
            for (int channel = 0; channel < 3; ++channel) {
                near = near && std::abs(pixel[channel] - color[channel]) < 25;
            }
            count += near ? 1 : 0;
        }
    }
    return count;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = startQuietGame();
        game->running = true;
        game->screenshotFolder = (root / "shots").string();
        runFrames(3);
    }

    void TearDown() override { endQuietGame(game); }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(frameSeconds));
        }
    }

    void press(int key) { sendInput(*game, keyEvent(key, GLFW_PRESS)); }

    FramebufferSize framebuffer() const { return game->window->framebufferSize(); }
    // The picture on screen after the last swap, RGB bottom row first.
    std::vector<unsigned char> shownFrame() const {
        return shownPicture(game->window->handle, framebuffer().width, framebuffer().height);
    }

    ScratchFolder scratch{"shots"};
    const fs::path& root = scratch.path();
    std::unique_ptr<Game> game;
};

TEST_F(ScreenshotTest, F12SavesTheFrameAsShownAndTheWindowSaysWhereForTwoSeconds) {
    testing::internal::CaptureStdout();
    press(GLFW_KEY_F1);  // the help panel is part of the picture
    testing::internal::GetCapturedStdout();
    runFrames(1);
    press(GLFW_KEY_F12);
    runFrames(1);
    const std::vector<unsigned char> shown = shownFrame();
    game->waitForFileWrites();

    const std::set<std::string> files = namesIn(root / "shots");
    ASSERT_EQ(files.size(), 1u);
    const std::string name = *files.begin();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(corvalen-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")))
        << name;
    const std::string path = (root / "shots" / name).string();
    EXPECT_EQ(game->notice.text(), "Screenshot saved: " + path);

    DecodedImage saved;
    ASSERT_EQ(decodeImageFile(path, PixelLayout::RgbBottomRowFirst, saved), DecodeResult::Decoded);
    releaseImageLibrary();
    EXPECT_EQ(saved.width, framebuffer().width);
    EXPECT_EQ(saved.height, framebuffer().height);
    ASSERT_EQ(saved.pixels.size(), shown.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        differing += saved.pixels[i] == shown[i] ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u);
    // Not a blank picture: the world and the help panel are in it, and the notice is not yet.
    EXPECT_GT(std::set<unsigned char>(shown.begin(), shown.end()).size(), 50u);
    EXPECT_EQ(noticePixels(shown, framebuffer(), newsColor), 0);

    // Two seconds of frames show the notice, the next does not.
    for (int frame = 0; frame < 16; ++frame) {
        runFrames(1);
        ASSERT_GT(noticePixels(shownFrame(), framebuffer(), newsColor), 20) << "frame " << frame;
    }
    runFrames(1);
    EXPECT_EQ(noticePixels(shownFrame(), framebuffer(), newsColor), 0);

    // Another one is another file; the first stays as it was.
    const auto firstSize = fs::file_size(path);
    press(GLFW_KEY_F12);
    runFrames(1);
    game->waitForFileWrites();
    EXPECT_EQ(namesIn(root / "shots").size(), 2u);
    EXPECT_EQ(fs::file_size(path), firstSize);
}

struct FailureCase {
    const char* name;
    std::string folder;
    std::string why;
};

TEST_F(ScreenshotTest, ASaveThatFailsSaysWhyAndPlayGoesOn) {
    std::ofstream(root / "blocked") << "a file where the folder should be\n";
    const FailureCase cases[] = {
        {"no data folder", "", "there is no data folder to keep screenshots in"},
        {"a file in the folder's place", (root / "blocked" / "shots").string(),
         "cannot create '" + (root / "blocked" / "shots").string() + "': Not a directory"},
    };
    for (const FailureCase& c : cases) {
        game->screenshotFolder = c.folder;
        const double played = game->playedSeconds;
        press(GLFW_KEY_F12);
        testing::internal::CaptureStderr();
        runFrames(1);
        game->waitForFileWrites();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "Screenshot not saved: " + c.why + "\n") << c.name;
        EXPECT_EQ(game->notice.text(), "Screenshot not saved: " + c.why) << c.name;
        runFrames(2);
        EXPECT_EQ(game->flow, FlowState::Playing) << c.name;
        EXPECT_GT(game->playedSeconds, played) << c.name;
        EXPECT_GT(noticePixels(shownFrame(), framebuffer(), warningColor), 20) << c.name;
    }
    EXPECT_TRUE(fs::is_regular_file(root / "blocked"));
}

TEST_F(ScreenshotTest, APausedGameLeavesF12ToItsMenuAndNothingIsSavedLater) {
    press(GLFW_KEY_P);
    ASSERT_EQ(game->flow, FlowState::Paused);
    press(GLFW_KEY_F12);
    runFrames(3);
    press(GLFW_KEY_P);
    ASSERT_EQ(game->flow, FlowState::Playing);
    runFrames(3);
    EXPECT_TRUE(namesIn(root / "shots").empty());
    EXPECT_EQ(game->notice.text(), "");
}

TEST_F(ScreenshotTest, AScreenshotAskedForAsTheGamePausesIsDropped) {
    press(GLFW_KEY_F12);
    press(GLFW_KEY_P);
    runFrames(3);
    press(GLFW_KEY_P);
    runFrames(3);
    EXPECT_TRUE(namesIn(root / "shots").empty());
}

}  // namespace
