// The CPU-made mipmap levels: the size of the level below and each pixel the rounded mean of the
// block it covers, odd sides folding their last row or column into the block before.
#include "render/MipmapChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An image of one channel's values, the three channels alike.
std::vector<unsigned char> grey(const std::vector<int>& values) {
    std::vector<unsigned char> pixels;
    for (int value : values) {
        pixels.insert(pixels.end(), 3, static_cast<unsigned char>(value));
    }
    return pixels;
}

TEST(MipmapChain, EachPixelIsTheRoundedMeanOfItsBlock) {
    const struct {
        const char* name;
        int width;
        int height;
        std::vector<int> values;
        int halfWidth;
        int halfHeight;
        std::vector<int> expected;
    } cases[] = {
        {"2x2 to one pixel", 2, 2, {0, 10, 20, 30}, 1, 1, {15}},
        {"a mean of .5 rounds up", 2, 2, {0, 0, 0, 2}, 1, 1, {1}},
        {"a mean of .25 rounds down", 2, 2, {0, 0, 0, 1}, 1, 1, {0}},
        {"4x2 to two pixels", 4, 2, {0, 2, 100, 100, 4, 6, 200, 200}, 2, 1, {3, 150}},
        {"an odd width folds its last column into the block before", 3, 2, {0, 0, 9, 0, 0, 9}, 1, 1, {3}},
        {"an odd height folds its last row in", 2, 3, {0, 0, 0, 0, 12, 12}, 1, 1, {4}},
        {"one row halves its width only", 4, 1, {10, 20, 30, 50}, 2, 1, {15, 40}},
        {"one pixel stays one pixel", 1, 1, {77}, 1, 1, {77}},
    };
    for (const auto& test : cases) {
        const std::vector<unsigned char> source = grey(test.values);
        const RgbImage half = halvedImage(source.data(), test.width, test.height);
        EXPECT_EQ(half.width, test.halfWidth) << test.name;
        EXPECT_EQ(half.height, test.halfHeight) << test.name;
        EXPECT_EQ(half.pixels, grey(test.expected)) << test.name;
    }
}

TEST(MipmapChain, ChannelsAreAveragedApart) {
    const std::vector<unsigned char> source = {255, 0, 10, 255, 0, 20, 255, 0, 30, 255, 0, 40};
    const RgbImage half = halvedImage(source.data(), 2, 2);
    EXPECT_EQ(half.pixels, (std::vector<unsigned char>{255, 0, 25}));
}

// The chain goes down to 1x1, each level half the one above, rounded down and at least 1.
TEST(MipmapChain, TheChainBelowGoesDownToOnePixel) {
    const std::vector<unsigned char> source = grey(std::vector<int>(5 * 12, 90));
    const std::vector<RgbImage> chain = mipmapChainBelow(source.data(), 5, 12);
    const std::vector<std::pair<int, int>> expectedSizes = {{2, 6}, {1, 3}, {1, 1}};
    ASSERT_EQ(chain.size(), expectedSizes.size());
    for (size_t level = 0; level < chain.size(); ++level) {
        EXPECT_EQ(chain[level].width, expectedSizes[level].first) << level;
        EXPECT_EQ(chain[level].height, expectedSizes[level].second) << level;
        EXPECT_EQ(chain[level].pixels, grey(std::vector<int>(chain[level].pixels.size() / 3, 90))) << level;
    }
    EXPECT_TRUE(mipmapChainBelow(source.data(), 1, 1).empty());
}

}  // namespace
