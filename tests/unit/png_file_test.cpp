// The screenshot's PNG writer, checked by another reader: DevIL, as the game loads its images,
// must give back exactly the pixels written, the right way up, for odd and even widths; a picture
// that cannot be encoded or a file that cannot be written says why and leaves no file.
#include "render/ImageFile.h"
#include "render/PngFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
protected:
    ScratchFolder scratch{"png"};
    const fs::path& root = scratch.path();
};

// Every byte differs from its neighbours, so a swapped channel, a shifted row or a flip shows.
std::vector<unsigned char> patternPixels(int32_t width, int32_t height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>((i * 37 + i / 3 * 11) % 256);
    }
    return pixels;
}

TEST_F(PngFile, DevilReadsBackThePixelsWrittenTheRightWayUp) {
    const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {3, 2}, {5, 7}, {64, 3}, {801, 601}};
    for (const auto& [width, height] : sizes) {
        const std::string context = std::to_string(width) + "x" + std::to_string(height);
        const std::vector<unsigned char> written = patternPixels(width, height);
        const std::string path = (root / ("shot-" + context + ".png")).string();
        ASSERT_EQ(writePngFile(path, width, height, written), "") << context;

        DecodedImage bottomUp;
        ASSERT_EQ(decodeImageFile(path, PixelLayout::RgbBottomRowFirst, bottomUp), DecodeResult::Decoded)
            << context;
        EXPECT_EQ(bottomUp.width, width) << context;
        EXPECT_EQ(bottomUp.height, height) << context;
        EXPECT_EQ(bottomUp.pixels, written) << context;

        // Read top row first, the file's first pixel is the last row's first pixel given.
        DecodedImage topDown;
        ASSERT_EQ(decodeImageFile(path, PixelLayout::RgbaTopRowFirst, topDown), DecodeResult::Decoded)
            << context;
        const size_t lastRow = static_cast<size_t>(height - 1) * width * 3;
        for (size_t channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(topDown.pixels[channel], written[lastRow + channel]) << context;
        }
        EXPECT_EQ(topDown.pixels[3], 255) << context;  // opaque
    }
    releaseImageLibrary();
}

TEST_F(PngFile, TheFileStartsAsAPngAndItsFolderIsMade) {
    const std::string path = (root / "screenshots" / "deeper" / "shot.png").string();
    ASSERT_EQ(writePngFile(path, 2, 2, patternPixels(2, 2)), "");
    std::string png;
    ASSERT_EQ(encodePng(2, 2, patternPixels(2, 2), png), "");
    EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(fs::file_size(path), png.size());
}

struct UnencodableCase {
    const char* name;
    int32_t width;
    int32_t height;
    size_t pixelBytes;
    const char* why;
};

TEST_F(PngFile, APictureThatCannotBeEncodedSaysWhyAndWritesNothing) {
    const UnencodableCase cases[] = {
        {"no width", 0, 4, 0, "a picture of 0x4 pixels is empty"},
        {"negative height", 4, -1, 0, "a picture of 4x-1 pixels is empty"},
        {"pixels missing", 4, 4, 4 * 4 * 3 - 1, "the pixels do not fill a picture of 4x4"},
        {"pixels to spare", 4, 4, 4 * 4 * 4, "the pixels do not fill a picture of 4x4"},
        {"beyond libpng's width limit", 1000001, 1, 1000001 * 3, "cannot encode the PNG: "},
    };
    for (const UnencodableCase& c : cases) {
        std::string png = "left over";
        const std::vector<unsigned char> pixels(c.pixelBytes, 128);
        const std::string why = encodePng(c.width, c.height, pixels, png);
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
        EXPECT_EQ(png, "") << c.name;
        const std::string path = (root / "shot.png").string();
        EXPECT_EQ(writePngFile(path, c.width, c.height, pixels), why) << c.name;
        EXPECT_FALSE(fs::exists(path)) << c.name;
    }
}

TEST_F(PngFile, AFileThatCannotBeWrittenSaysWhy) {
    // A file where the folder should be.
    const fs::path blocker = root / "screenshots";
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const std::string why = writePngFile((blocker / "shot.png").string(), 2, 2, patternPixels(2, 2));
    EXPECT_EQ(why.rfind("cannot create '" + blocker.string() + "'", 0), 0u) << why;
    // A folder where the file should be.
    fs::create_directories(root / "taken.png");
    const std::string replaced = writePngFile((root / "taken.png").string(), 2, 2, patternPixels(2, 2));
    EXPECT_EQ(replaced.rfind("cannot replace '" + (root / "taken.png").string() + "'", 0), 0u) << replaced;
    EXPECT_TRUE(fs::is_directory(root / "taken.png"));
}

}  // namespace
