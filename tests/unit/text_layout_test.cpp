// Text layout without GL: UTF-8 decoding, line breaking and wrapping, anchoring and sizing with
// the framebuffer, and the quads built from a layout. A made-up monospaced font keeps the numbers plain:
// every glyph advances 10 pixels, is 8 wide and 10 high, and lines are 15 apart.
#include "render/TextLayout.h"
#include "render/TextVertices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// `scale` times larger throughout, as the same font at another pixel size.
GlyphSet monospacedFont(bool withQuestionMark = true, int32_t scale = 1) {
    GlyphSet font;
    font.pixelSize = 12 * scale;
    font.ascenderPixels = 12.0f * scale;
    font.lineHeightPixels = 15.0f * scale;
    std::u32string codePoints = U" abcdefghijklmnopqrstuvwxyz\u00e9";
    if (withQuestionMark) {
        codePoints += U'?';
    }
    for (char32_t codePoint : codePoints) {
        GlyphMetrics glyph;
        glyph.codePoint = codePoint;
        glyph.advance = 10.0f * scale;
        glyph.bearingX = scale;
        if (codePoint != U' ') {
            glyph.width = 8 * scale;
            glyph.height = 10 * scale;
            glyph.bearingY = 10 * scale;
            glyph.atlasX = static_cast<int32_t>(codePoint);
            glyph.atlasY = 4;
        }
        font.glyphs.push_back(glyph);
    }
    std::sort(font.glyphs.begin(), font.glyphs.end(),
              [](const GlyphMetrics& a, const GlyphMetrics& b) { return a.codePoint < b.codePoint; });
    return font;
}

// The placed glyphs as text, lines joined by '|' (spaces are not placed, so they do not show).
std::string linesOf(const std::vector<PlacedGlyph>& placed) {
    std::string text;
    float lineY = placed.empty() ? 0.0f : placed.front().y;
    for (const PlacedGlyph& glyph : placed) {
        if (glyph.y != lineY) {
            text += '|';
            lineY = glyph.y;
        }
        text += glyph.glyph->codePoint < 0x80 ? static_cast<char>(glyph.glyph->codePoint) : '#';
    }
    return text;
}

TEST(Utf8, DecodesEachSequenceOrReplacesIt) {
    struct Case {
        std::string bytes;
        char32_t expected;
        size_t consumed;
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'\u00e9', 2},
        {"\xE2\x80\xA6", U'\u2026', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\x80", 0xFFFD, 1},              // a continuation byte alone
        {"\xE2\x80", 0xFFFD, 1},          // cut short
        {"\xC3(", 0xFFFD, 1},             // no continuation
        {"\xC0\xAF", 0xFFFD, 1},          // overlong '/'
        {"\xED\xA0\x80", 0xFFFD, 1},      // a surrogate
        {"\xF4\x90\x80\x80", 0xFFFD, 1},  // beyond U+10FFFF
        {"\xFF", 0xFFFD, 1},
    };
    for (const Case& c : cases) {
        size_t position = 0;
        EXPECT_EQ(nextCodePoint(c.bytes, position), c.expected) << c.bytes;
        EXPECT_EQ(position, c.consumed) << c.bytes;
    }
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsAtSpacesBeyondTheWidth) {
    struct Case {
        const char* text;
        float maxWidth;
        float tabStop;
        const char* lines;
        float width;
    };
    const Case cases[] = {
        {"ab cd ef", 0.0f, 0.0f, "abcdef", 80.0f},
        {"ab cd ef", 55.0f, 0.0f, "abcd|ef", 50.0f},
        {"ab cd ef", 35.0f, 0.0f, "ab|cd|ef", 20.0f},
        {"ab  cd", 35.0f, 0.0f, "ab|cd", 20.0f},
        {"abcdefgh", 35.0f, 0.0f, "abcdefgh", 80.0f},  // no space to break at: the word overflows
        {"ab\ncd", 0.0f, 0.0f, "ab|cd", 20.0f},
        {"ab\tcd", 0.0f, 40.0f, "abcd", 60.0f},
        {"ab\tcd ef gh", 75.0f, 40.0f, "abcd|ef|gh", 60.0f},
        {"a\xC3\xA9\xE2\x82\xAC", 0.0f, 0.0f, "a#?", 30.0f},  // U+20AC is not in the font: '?'
    };
    const GlyphSet font = monospacedFont();
    for (const Case& c : cases) {
        std::vector<PlacedGlyph> placed;
        int32_t lineCount = 0;
        const PixelRect block = layoutLines(font, c.text, c.maxWidth, c.tabStop, placed, lineCount);
        const std::string lines = linesOf(placed);
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(block.width, c.width) << c.text;
        EXPECT_EQ(lineCount, static_cast<int32_t>(std::count(lines.begin(), lines.end(), '|')) + 1) << c.text;
        EXPECT_EQ(block.height, lineCount * 15.0f) << c.text;
    }
}

TEST(TextLayout, PlacesGlyphsOnTheBaselineAndWrappedLinesAtTheTabIndent) {
    const GlyphSet font = monospacedFont();
    std::vector<PlacedGlyph> placed;
    int32_t lineCount = 0;
    layoutLines(font, "ab\tcd ef", 75.0f, 40.0f, placed, lineCount);
    ASSERT_EQ(placed.size(), 6u);
    // x: pen plus bearing; y: line top plus ascender minus the glyph's top above the baseline.
    EXPECT_EQ(placed[0].x, 1.0f);
    EXPECT_EQ(placed[0].y, 2.0f);
    EXPECT_EQ(placed[2].x, 41.0f);  // 'c' at the tab stop
    EXPECT_EQ(placed[4].x, 41.0f);  // 'e' wrapped to the indent of the tab
    EXPECT_EQ(placed[4].y, 17.0f);
    EXPECT_EQ(placed[5].x, 51.0f);
}

TEST(TextLayout, AMissingGlyphWithoutAQuestionMarkIsLeftOut) {
    const GlyphSet font = monospacedFont(false);
    std::vector<PlacedGlyph> placed;
    int32_t lineCount = 0;
    const PixelRect block = layoutLines(font,
                                        "a\xE2\x82\xAC"
                                        "b",
                                        0.0f, 0.0f, placed, lineCount);
    EXPECT_EQ(linesOf(placed), "ab");
    EXPECT_EQ(block.width, 20.0f);
}

TEST(TextLayout, AnchorsABlockToTheCornersTheSidesAndTheCentre) {
    struct Case {
        Anchor anchor;
        float x;
        float y;
    };
    // A 100 x 50 block in 800 x 600 with a margin of 10, shifted by (3, -4).
    const Case cases[] = {
        {Anchor::TopLeft, 13.0f, 6.0f},      {Anchor::TopRight, 693.0f, 6.0f},
        {Anchor::BottomLeft, 13.0f, 536.0f}, {Anchor::BottomRight, 693.0f, 536.0f},
        {Anchor::Centre, 353.0f, 271.0f},    {Anchor::Left, 13.0f, 271.0f},
        {Anchor::Right, 693.0f, 271.0f},     {Anchor::Bottom, 353.0f, 536.0f},
    };
    for (const Case& c : cases) {
        const PixelRect place = anchorBlock(c.anchor, 100.0f, 50.0f, 800.0f, 600.0f, 10.0f, 3.0f, -4.0f);
        EXPECT_EQ(place.x, c.x) << static_cast<int>(c.anchor);
        EXPECT_EQ(place.y, c.y) << static_cast<int>(c.anchor);
        EXPECT_EQ(place.width, 100.0f);
        EXPECT_EQ(place.height, 50.0f);
    }
}

TEST(TextLayout, SizesFollowTheFramebufferHeight) {
    EXPECT_EQ(textPixelSize(0.04f, 600), 24);
    EXPECT_EQ(textPixelSize(0.04f, 1080), 43);
    EXPECT_EQ(textPixelSize(0.04f, 0), 6);  // never below a readable minimum
    EXPECT_EQ(textPixelSize(0.001f, 600), 6);

    // The margin, padding and offsets scale with the height; the panel holds the text.
    const GlyphSet font = monospacedFont();
    TextBlockStyle style;
    style.anchor = Anchor::BottomRight;
    style.margin = 0.05f;
    style.padding = 0.01f;
    style.offsetY = -0.1f;
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        TextLayout layout;
        layoutTextBlock(font, "abc", style, width, height, layout);
        const float margin = 0.05f * height;
        const float padding = std::round(0.01f * height);
        EXPECT_FLOAT_EQ(layout.panel.x + layout.panel.width, std::round(width - margin)) << height;
        EXPECT_FLOAT_EQ(layout.panel.y + layout.panel.height, std::round(height - margin - 0.1f * height))
            << height;
        EXPECT_EQ(layout.panel.width, 30.0f + 2.0f * padding);
        ASSERT_EQ(layout.glyphs.size(), 3u);
        EXPECT_EQ(layout.glyphs[0].x, layout.panel.x + padding + 1.0f);
        EXPECT_EQ(layout.glyphs[0].y, layout.panel.y + padding + 2.0f);
    }
}

TEST(TextLayout, TabStopsGrowAndShrinkWithTheGlyphs) {
    struct Case {
        int32_t fontScale;  // the font's pixel size is 12 times this
        int32_t framebufferHeight;
        float tabPixels;
    };
    // The glyph size follows the font, not the window: a small window whose glyphs stay at their
    // smallest readable size keeps its columns as wide as the text in them.
    const Case cases[] = {{1, 600, 60.0f}, {1, 100, 60.0f}, {2, 600, 120.0f}, {3, 1800, 180.0f}};
    for (const Case& c : cases) {
        const GlyphSet font = monospacedFont(true, c.fontScale);
        TextBlockStyle style;
        style.tabStopEms = 5.0f;
        TextLayout layout;
        layoutTextBlock(font, "ab\tcd", style, 4000, c.framebufferHeight, layout);
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_EQ(layout.glyphs[2].x - layout.glyphs[0].x, c.tabPixels)
            << c.fontScale << " at " << c.framebufferHeight;
    }
}

TEST(TextLayout, ABlockWrapsToFitANarrowWindow) {
    const GlyphSet font = monospacedFont();
    TextBlockStyle style;
    style.margin = 0.0f;
    style.padding = 0.0f;
    style.maxWidth = 10.0f;  // far wider than the window
    TextLayout layout;
    layoutTextBlock(font, "abcd efgh ijkl", style, 100, 600, layout);
    EXPECT_EQ(linesOf(layout.glyphs), "abcdefgh|ijkl");
    EXPECT_LE(layout.panel.width, 100.0f);
}

TEST(TextLayout, ABlockPushedOutOfTheWindowIsMovedBackIn) {
    const GlyphSet font = monospacedFont();
    struct Case {
        const char* name;
        Anchor anchor;
        float offsetX;
        float offsetY;
        float minTop;
    };
    // A 42 x 27 panel (the text and a padding of 6) in 400 x 300 with a margin of 6.
    const Case cases[] = {
        {"above the top", Anchor::Centre, 0.0f, -0.6f, 0.0f},
        {"below the bottom", Anchor::BottomLeft, 0.0f, 0.4f, 0.0f},
        {"past the right", Anchor::TopRight, 0.5f, 0.0f, 0.0f},
        {"past the left", Anchor::Left, -2.0f, 0.0f, 0.0f},
        {"pushed down past the bottom by the block above", Anchor::TopLeft, 0.0f, 0.0f, 0.98f},
    };
    for (const Case& c : cases) {
        TextBlockStyle style;
        style.anchor = c.anchor;
        style.margin = 0.02f;
        style.padding = 0.02f;
        style.offsetX = c.offsetX;
        style.offsetY = c.offsetY;
        style.minTop = c.minTop;
        TextLayout layout;
        layoutTextBlock(font, "abc", style, 400, 300, layout);
        EXPECT_GE(layout.panel.x, 6.0f) << c.name;
        EXPECT_GE(layout.panel.y, 6.0f) << c.name;
        EXPECT_LE(layout.panel.x + layout.panel.width, 394.0f) << c.name;
        EXPECT_LE(layout.panel.y + layout.panel.height, 294.0f) << c.name;
        // The glyphs move with their panel.
        ASSERT_EQ(layout.glyphs.size(), 3u) << c.name;
        EXPECT_EQ(layout.glyphs[0].x, layout.panel.x + 6.0f + 1.0f) << c.name;
    }
    // Within the margins where the block fits between them, else within the window.
    TextBlockStyle wide;
    wide.margin = 0.1f;
    wide.padding = 0.0f;
    wide.anchor = Anchor::TopRight;
    wide.offsetX = 1.0f;
    TextLayout layout;
    layoutTextBlock(font, "abcdefghi", wide, 100, 100, layout);  // 90 wide, the margins 10 each
    EXPECT_EQ(layout.panel.x, 10.0f);
    EXPECT_EQ(layout.panel.y, 10.0f);
}

TEST(TextLayout, ABlockStacksBelowItsMinimumTop) {
    const GlyphSet font = monospacedFont();
    TextBlockStyle style;
    style.anchor = Anchor::Centre;
    style.offsetY = -0.3f;
    style.margin = 0.0f;
    style.padding = 0.0f;
    TextLayout layout;
    layoutTextBlock(font, "abc", style, 800, 600, layout);
    EXPECT_EQ(layout.panel.y, std::round(300.0f - 7.5f - 180.0f));
    style.minTop = 0.5f;  // the block above ends half way down
    layoutTextBlock(font, "abc", style, 800, 600, layout);
    EXPECT_EQ(layout.panel.y, 300.0f);
    style.minTop = 0.1f;  // one ending higher does not move it
    layoutTextBlock(font, "abc", style, 800, 600, layout);
    EXPECT_EQ(layout.panel.y, std::round(300.0f - 7.5f - 180.0f));
}

// The made-up font at any pixel size: advances of five sixths of it, lines 1.25 of it apart.
GlyphSet monospacedFontAt(int32_t pixels) {
    GlyphSet font = monospacedFont();
    const float scale = static_cast<float>(pixels) / 12.0f;
    font.pixelSize = pixels;
    font.ascenderPixels *= scale;
    font.lineHeightPixels *= scale;
    for (GlyphMetrics& glyph : font.glyphs) {
        glyph.advance *= scale;
        glyph.width = static_cast<int32_t>(std::lround(static_cast<float>(glyph.width) * scale));
        glyph.height = static_cast<int32_t>(std::lround(static_cast<float>(glyph.height) * scale));
        glyph.bearingY = static_cast<int32_t>(std::lround(static_cast<float>(glyph.bearingY) * scale));
    }
    return font;
}

TEST(TextLayout, TextTooLargeForTheWindowShrinksUntilItFits) {
    struct Case {
        const char* name;
        const char* text;
        float glyphSize;
        float maxWidth;
        float minTop;
        int32_t width;
        int32_t height;
    };
    const std::string manyLines =
        "abc def ghi\njkl mno pqr\nstu vwx yz\nabc def ghi\njkl mno pqr\nstu vwx yz";
    const Case cases[] = {
        {"one long word in a narrow window", "abcdefghijklmnopqrstuvwxyz", 0.09f, 0.0f, 0.0f, 640, 480},
        {"many lines in a low window", manyLines.c_str(), 0.2f, 0.0f, 0.0f, 640, 480},
        {"wrapping lines", manyLines.c_str(), 0.15f, 1.0f, 0.0f, 640, 480},
        {"a block pushed down by the one above", manyLines.c_str(), 0.05f, 0.0f, 0.6f, 800, 600},
        {"a portrait window", manyLines.c_str(), 0.1f, 2.0f, 0.0f, 300, 800},
    };
    for (const Case& c : cases) {
        TextBlockStyle style;
        style.glyphSize = c.glyphSize;
        style.maxWidth = c.maxWidth;
        style.minTop = c.minTop;
        TextLayout layout;
        int32_t pixels = textPixelSize(style.glyphSize, c.height);
        const int32_t asked = pixels;
        int32_t tries = 0;
        for (;; ++tries) {
            ASSERT_LT(tries, 40) << c.name;  // ever smaller, so it ends
            layoutTextBlock(monospacedFontAt(pixels), c.text, style, c.width, c.height, layout);
            const int32_t fitting = textPixelsToFit(pixels, layout.panel, style, c.width, c.height);
            if (fitting == pixels) {
                break;
            }
            ASSERT_LT(fitting, pixels) << c.name;
            pixels = fitting;
        }
        EXPECT_LT(pixels, asked) << c.name;
        const float margin = style.margin * static_cast<float>(c.height);
        EXPECT_GE(layout.panel.x, std::floor(margin)) << c.name;
        EXPECT_GE(layout.panel.y, std::floor(std::max(margin, c.minTop * static_cast<float>(c.height))))
            << c.name;
        EXPECT_LE(layout.panel.x + layout.panel.width, std::ceil(static_cast<float>(c.width) - margin))
            << c.name;
        EXPECT_LE(layout.panel.y + layout.panel.height, std::ceil(static_cast<float>(c.height) - margin))
            << c.name;
        // And not much smaller than the largest size that fits (wrapping makes that no smooth rule).
        int32_t largest = asked;
        for (; largest > 6; --largest) {
            layoutTextBlock(monospacedFontAt(largest), c.text, style, c.width, c.height, layout);
            if (textPixelsToFit(largest, layout.panel, style, c.width, c.height) == largest) {
                break;
            }
        }
        EXPECT_GE(pixels, largest - largest / 8) << c.name << ": " << pixels << " of " << largest;
    }
    // A block that fits keeps its size; the smallest size is kept even where it does not fit.
    TextBlockStyle style;
    EXPECT_EQ(textPixelsToFit(24, {10.0f, 10.0f, 200.0f, 100.0f}, style, 800, 600), 24);
    EXPECT_EQ(textPixelsToFit(6, {0.0f, 0.0f, 9000.0f, 9000.0f}, style, 800, 600), 6);
}

TEST(TextVertices, APanelAndOneQuadPerVisibleGlyphOnItsAtlasPlace) {
    const GlyphSet font = monospacedFont();
    TextLayout layout;
    TextBlockStyle style;
    style.margin = 0.0f;
    style.padding = 0.0f;
    layoutTextBlock(font, "a b", style, 800, 600, layout);
    std::vector<TextVertex> vertices;
    appendSolidRectangle(layout.panel, {0, 0, 0, 128}, vertices);
    appendGlyphQuads(layout, {255, 255, 255, 255}, vertices);
    ASSERT_EQ(vertices.size(), 18u);  // the panel, 'a' and 'b'; the space has no quad

    // The panel covers its rectangle in its own colour.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_GE(vertices[i].x, layout.panel.x);
        EXPECT_LE(vertices[i].x, layout.panel.x + layout.panel.width);
        EXPECT_EQ(vertices[i].alpha, 128);
    }
    // 'b' spans its bitmap on the screen and its rectangle in the atlas, in atlas pixels.
    float left = 1e9f, right = -1e9f, uLeft = 1e9f, uRight = -1e9f, vTop = 1e9f, vBottom = -1e9f;
    for (size_t i = 12; i < 18; ++i) {
        left = std::min(left, vertices[i].x);
        right = std::max(right, vertices[i].x);
        uLeft = std::min(uLeft, vertices[i].u);
        uRight = std::max(uRight, vertices[i].u);
        vTop = std::min(vTop, vertices[i].v);
        vBottom = std::max(vBottom, vertices[i].v);
        EXPECT_EQ(vertices[i].alpha, 255);
    }
    EXPECT_EQ(left, 21.0f);
    EXPECT_EQ(right, 29.0f);
    EXPECT_FLOAT_EQ(uLeft, static_cast<float>(U'b'));
    EXPECT_FLOAT_EQ(uRight, static_cast<float>(U'b') + 8.0f);
    EXPECT_FLOAT_EQ(vTop, 4.0f);
    EXPECT_FLOAT_EQ(vBottom, 14.0f);
}

}  // namespace
