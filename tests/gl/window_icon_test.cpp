// The window's icon: images decode the right way up in either pixel layout, and the game folder's
// icons/ holds the sizes the window carries. Needs no GL; it lives here beside the PNG writer.
#include "app/window/WindowIdentity.h"
#include "render/ImageFile.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Top row red, green; bottom row blue, white.
const std::vector<unsigned char> quadrants = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};

TEST(ImageFile, DecodesRowsInTheOrderTheLayoutAsksFor) {
    ScratchDirectory scratch;
    writePngPixels("quadrants.png", 2, 2, quadrants);
    struct Case {
        PixelLayout layout;
        std::vector<unsigned char> pixels;
    };
    const Case cases[] = {
        {PixelLayout::RgbBottomRowFirst, {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}},
        {PixelLayout::RgbaTopRowFirst, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        ASSERT_EQ(decodeImageFile("quadrants.png", c.layout, image), DecodeResult::Decoded);
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.pixels, c.pixels);
    }
}

TEST(ImageFile, MissingAndTruncatedFilesAreUnreadable) {
    ScratchDirectory scratch;
    writePngPixels("whole.png", 2, 2, quadrants);
    std::ifstream whole("whole.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    writeFile("cut.png", bytes.substr(0, bytes.size() - 20));
    for (const char* file : {"missing.png", "cut.png"}) {
        DecodedImage image;
        EXPECT_EQ(decodeImageFile(file, PixelLayout::RgbaTopRowFirst, image), DecodeResult::Unreadable)
            << file;
    }
}

TEST(WindowIcon, TheGameFolderHoldsTheWindowsIconSizes) {
    // The gl tests run inside the game folder.
    const std::vector<DecodedImage> icons = readWindowIcons("icons");
    ASSERT_EQ(icons.size(), 2u);
    const int sizes[] = {128, 64};  // file-name order: corvalen-128.png, corvalen-64.png
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i].width, sizes[i]);
        EXPECT_EQ(icons[i].height, sizes[i]);
        EXPECT_EQ(icons[i].pixels.size(), static_cast<size_t>(sizes[i] * sizes[i] * 4));
    }
}

TEST(WindowIcon, OnlyReadablePngFilesAreTaken) {
    ScratchDirectory scratch;
    writePngPixels("icons/b.png", 2, 2, quadrants);
    writeFile("icons/a.png", "not an image");
    writeFile("icons/c.txt", "notes");
    writePngPixels("icons/d.png", 1, 1, {10, 20, 30});
    const std::vector<DecodedImage> icons = readWindowIcons("icons");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].width, 2);
    EXPECT_EQ(icons[1].pixels, (std::vector<unsigned char>{10, 20, 30, 255}));
    EXPECT_TRUE(readWindowIcons("no-such-folder").empty());
}

}  // namespace
