// Glyph atlas arithmetic without GL: the ladder of atlas sizes, packing within the largest texture,
// and copying a glyph bitmap without leaving its place, its bitmap or the atlas.
#include "render/GlyphAtlasMaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// `count` glyphs of one size, as a font at one pixel size would give.
std::vector<GlyphMetrics> glyphsOfSize(size_t count, int32_t width, int32_t height) {
    std::vector<GlyphMetrics> glyphs(count);
    for (size_t i = 0; i < count; ++i) {
        glyphs[i].codePoint = static_cast<char32_t>(0x20 + i);
        glyphs[i].width = width;
        glyphs[i].height = height;
        glyphs[i].advance = static_cast<float>(width);
    }
    return glyphs;
}

bool overlap(const GlyphMetrics& a, const GlyphMetrics& b) {
    return a.atlasX < b.atlasX + b.width && b.atlasX < a.atlasX + a.width && a.atlasY < b.atlasY + b.height &&
           b.atlasY < a.atlasY + a.height;
}

TEST(GlyphAtlasMaths, AtlasSizesClimbALadderCloseToTheSizeAsked) {
    int32_t previous = 0;
    for (int32_t textPixels = 1; textPixels <= 600; ++textPixels) {
        const int32_t size = atlasPixelSize(textPixels);
        if (textPixels <= 16) {
            EXPECT_EQ(size, textPixels);
        }
        EXPECT_LE(std::abs(size - textPixels) * 16, textPixels) << textPixels;
        EXPECT_GE(size, previous) << textPixels;
        previous = size;
    }
    // A drag from 600 to 1200 pixels high passes 43 sizes of a 0.07 high text, but few atlas sizes.
    std::set<int32_t> passed;
    for (int32_t height = 600; height <= 1200; ++height) {
        passed.insert(atlasPixelSize(textPixelSize(0.07f, height)));
    }
    EXPECT_LE(passed.size(), 9u);
}

TEST(GlyphAtlasMaths, PackingStaysWithinTheLargestTexture) {
    struct Case {
        const char* name;
        int32_t maxTextureSize;
        int32_t glyphWidth;
        int32_t glyphHeight;
        bool whole;
        int32_t width;
    };
    const Case cases[] = {
        {"the usual atlas", 4096, 20, 26, true, 1024},
        {"large glyphs take a wider atlas", 4096, 150, 190, true, 2048},
        {"a small limit", 256, 20, 26, false, 256},
        {"a glyph wider than the limit", 256, 300, 20, false, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GlyphMetrics> glyphs = glyphsOfSize(220, c.glyphWidth, c.glyphHeight);

        const AtlasPacking packing = packGlyphs(glyphs, c.maxTextureSize);

        EXPECT_EQ(packing.everyGlyphWhole, c.whole);
        EXPECT_EQ(packing.width, c.width);
        EXPECT_LE(packing.height, c.maxTextureSize);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphMetrics& glyph = glyphs[i];
            EXPECT_LE(glyph.width, c.glyphWidth);
            EXPECT_LE(glyph.height, c.glyphHeight);
            EXPECT_EQ(glyph.advance, static_cast<float>(c.glyphWidth));
            if (glyph.width == 0 || glyph.height == 0) {
                continue;
            }
            EXPECT_GE(glyph.atlasX, 0);
            EXPECT_GE(glyph.atlasY, 0);
            EXPECT_LE(glyph.atlasX + glyph.width, packing.width) << i;
            EXPECT_LE(glyph.atlasY + glyph.height, packing.height) << i;
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(glyphs[j].width > 0 && glyphs[j].height > 0 && overlap(glyph, glyphs[j]))
                    << i << " and " << j;
            }
        }
    }
}

TEST(GlyphAtlasMaths, ACutGlyphIsCopiedOnlyIntoItsPlace) {
    constexpr int32_t atlasSide = 64;
    constexpr unsigned char guard = 0x5A;
    std::vector<GlyphMetrics> glyphs = glyphsOfSize(1, 100, 20);
    const AtlasPacking packing = packGlyphs(glyphs, atlasSide);
    ASSERT_FALSE(packing.everyGlyphWhole);
    ASSERT_EQ(glyphs[0].width, atlasSide);

    // The bitmap is wider than the atlas and has padding at the end of each row.
    const int32_t pitch = 104;
    const std::vector<unsigned char> ink(static_cast<size_t>(pitch) * 20, 255);
    std::vector<unsigned char> atlas(static_cast<size_t>(atlasSide) * atlasSide + 64, guard);
    std::fill_n(atlas.begin(), atlasSide * atlasSide, 0);
    copyGlyphBitmap({ink.data(), 100, 20, pitch}, glyphs[0], atlas.data(), atlasSide, atlasSide);

    for (int32_t y = 0; y < atlasSide; ++y) {
        for (int32_t x = 0; x < atlasSide; ++x) {
            const bool inGlyph = y >= glyphs[0].atlasY && y < glyphs[0].atlasY + 20;
            ASSERT_EQ(atlas[static_cast<size_t>(y * atlasSide + x)], inGlyph ? 255 : 0) << x << ", " << y;
        }
    }
    EXPECT_TRUE(std::all_of(atlas.begin() + atlasSide * atlasSide, atlas.end(),
                            [](unsigned char pixel) { return pixel == guard; }));

    // A place at the atlas's bottom edge takes only the rows that are inside it.
    std::fill_n(atlas.begin(), atlasSide * atlasSide, 0);
    GlyphMetrics atTheEdge = glyphs[0];
    atTheEdge.atlasX = 40;
    atTheEdge.atlasY = atlasSide - 5;
    copyGlyphBitmap({ink.data(), 100, 20, pitch}, atTheEdge, atlas.data(), atlasSide, atlasSide);
    EXPECT_EQ(std::count(atlas.begin(), atlas.begin() + atlasSide * atlasSide, 255), 5 * (atlasSide - 40));
    EXPECT_TRUE(std::all_of(atlas.begin() + atlasSide * atlasSide, atlas.end(),
                            [](unsigned char pixel) { return pixel == guard; }));
}

TEST(GlyphAtlasMaths, AnOverflowingSizeShrinksByItsOvershoot) {
    struct Case {
        int32_t pixelSize;
        int32_t glyphSide;
        int32_t maxTextureSize;
        int32_t atMost;
        int32_t atLeast;
    };
    // 200 glyphs 120 pixels a side (121 with the gap) need four times the usable share of a 1024
    // atlas: half the size. Glyphs that fit but were cut still shrink by one; the size never reaches 0.
    const Case cases[] = {
        {100, 120, 1024, 50, 49},
        {100, 10, 1024, 99, 99},
        {1, 10, 4, 1, 1},
    };
    for (const Case& c : cases) {
        const std::vector<GlyphMetrics> glyphs = glyphsOfSize(200, c.glyphSide, c.glyphSide);
        const int32_t smaller = smallerPixelSizeToFit(c.pixelSize, glyphs, c.maxTextureSize);
        EXPECT_LE(smaller, c.atMost) << c.pixelSize;
        EXPECT_GE(smaller, c.atLeast) << c.pixelSize;
    }
}

}  // namespace
