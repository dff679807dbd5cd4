// The screenshot path in the hidden window: a drawn frame read back from the back buffer and
// saved as a PNG is the frame, pixel for pixel and the right way up, when DevIL reads the file.
#include "render/FramePixels.h"

#include "render/ImageFile.h"
#include "render/PngFile.h"
#include "render_test_support.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int32_t frameWidth = 800;
constexpr int32_t frameHeight = 600;
// A block of pixels, each its own colour, at the lower left corner; the rest of the frame is black
// but for one pixel at the top right. An odd width, so rows are not whole words.
constexpr int32_t blockWidth = 9;
constexpr int32_t blockHeight = 5;

unsigned char channel(int32_t x, int32_t y, int32_t c) {
    return static_cast<unsigned char>(20 * x + 40 * y + 90 * c + 7);
}

void fillPixel(int32_t x, int32_t y, unsigned char red, unsigned char green, unsigned char blue) {
    glScissor(x, y, 1, 1);
    glClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void drawFrame() {
    glViewport(0, 0, frameWidth, frameHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (int32_t y = 0; y < blockHeight; ++y) {
        for (int32_t x = 0; x < blockWidth; ++x) {
            fillPixel(x, y, channel(x, y, 0), channel(x, y, 1), channel(x, y, 2));
        }
    }
    fillPixel(frameWidth - 1, frameHeight - 1, 255, 255, 255);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

TEST(FramePixels, ABlockReadsBackBottomRowFirstAndThePackAlignmentIsKept) {
    drawFrame();
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    const std::vector<unsigned char> block = readFramePixels(blockWidth, blockHeight);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ASSERT_EQ(block.size(), static_cast<size_t>(blockWidth * blockHeight * 3));
    for (int32_t y = 0; y < blockHeight; ++y) {
        for (int32_t x = 0; x < blockWidth; ++x) {
            for (int32_t c = 0; c < 3; ++c) {
                EXPECT_EQ(block[(y * blockWidth + x) * 3 + c], channel(x, y, c)) << x << "," << y << " " << c;
            }
        }
    }
    EXPECT_TRUE(readFramePixels(0, frameHeight).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(FramePixels, TheSavedFrameIsTheDrawnFrame) {
    ScratchDirectory scratch;
    drawFrame();
    const std::vector<unsigned char> frame = readFramePixels(frameWidth, frameHeight);
    ASSERT_EQ(writePngFile("screenshots/frame.png", frameWidth, frameHeight, frame), "");

    DecodedImage saved;
    ASSERT_EQ(decodeImageFile("screenshots/frame.png", PixelLayout::RgbaTopRowFirst, saved),
              DecodeResult::Decoded);
    ASSERT_EQ(saved.width, frameWidth);
    ASSERT_EQ(saved.height, frameHeight);
    // Top row first in the file: the window's row y is the file's row frameHeight - 1 - y.
    const auto savedPixel = [&](int32_t x, int32_t y, int32_t c) {
        return saved.pixels[((frameHeight - 1 - y) * frameWidth + x) * 4 + c];
    };
    int32_t wrong = 0;
    for (int32_t y = 0; y < frameHeight; ++y) {
        for (int32_t x = 0; x < frameWidth; ++x) {
            const bool inBlock = x < blockWidth && y < blockHeight;
            const bool corner = x == frameWidth - 1 && y == frameHeight - 1;
            for (int32_t c = 0; c < 3; ++c) {
                const unsigned char drawn = inBlock ? channel(x, y, c) : (corner ? 255 : 0);
                wrong += savedPixel(x, y, c) == drawn ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(savedPixel(frameWidth - 1, frameHeight - 1, 0), 255);
    EXPECT_EQ(savedPixel(3, 2, 1), channel(3, 2, 1));
    releaseImageLibrary();
}

}  // namespace
