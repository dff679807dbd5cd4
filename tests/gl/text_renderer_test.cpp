// The text drawer in the hidden window: a string drawn from the game's font lands where its layout
// put it, on its panel, and nowhere else, made smaller where it would not fit the window; a missing
// font leaves the picture untouched. Its atlases
// stay within the driver's largest texture, and a resized window does not rebuild them every frame.
// Glyph pixels show their atlas texels unshifted.
#include "render/TextRenderer.h"

#include "render/FontLookup.h"
#include "render/GlyphAtlasMaths.h"
#include "render_test_support.h"

#include <GL/glew.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t frameWidth = 800;
constexpr int32_t frameHeight = 600;

// The framebuffer as RGB rows, top row first, so rows match the layout's y-down pixels.
std::vector<unsigned char> readFrame() {
    std::vector<unsigned char> bottomUp(frameWidth * frameHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int32_t row = 0; row < frameHeight; ++row) {
        std::copy_n(bottomUp.begin() + (frameHeight - 1 - row) * frameWidth * 3, frameWidth * 3,
                    topDown.begin() + row * frameWidth * 3);
    }
    return topDown;
}

struct Counts {
    int32_t white = 0;  // text
    int32_t blue = 0;   // panel
    int32_t other = 0;  // anything not black
};

// Pixels in [left, right) x [top, bottom), or outside it when `outside`.
Counts countPixels(const std::vector<unsigned char>& frame, const PixelRect& box, bool outside) {
    Counts counts;
    for (int32_t y = 0; y < frameHeight; ++y) {
        for (int32_t x = 0; x < frameWidth; ++x) {
            const bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
            if (inside == outside) {
                continue;
            }
            const unsigned char* pixel = &frame[(y * frameWidth + x) * 3];
            if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200) {
                ++counts.white;
            } else if (pixel[0] < 10 && pixel[1] < 10 && pixel[2] > 200) {
                ++counts.blue;
            } else if (pixel[0] > 0 || pixel[1] > 0 || pixel[2] > 0) {
                ++counts.other;
            }
        }
    }
    return counts;
}

// The smallest box around the placed glyphs' bitmaps.
PixelRect inkBox(const TextLayout& layout) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const PlacedGlyph& placed : layout.glyphs) {
        left = std::min(left, placed.x);
        top = std::min(top, placed.y);
        right = std::max(right, placed.x + placed.glyph->width);
        bottom = std::max(bottom, placed.y + placed.glyph->height);
    }
    return {left, top, right - left, bottom - top};
}

TEST(TextRenderer, DrawsAStringWhereItsLayoutPutsIt) {
    const std::optional<std::string> font = findFontFile("DejaVu Sans");
    ASSERT_TRUE(font.has_value());
    TextRenderer text(*font);
    ASSERT_TRUE(text.hasFont());
    struct Case {
        Anchor anchor;
        const char* utf8;
    };
    for (const Case& c : {Case{Anchor::TopLeft, "Corvalen"},
                          Case{Anchor::BottomRight,
                               "Gr\xC3\xBC\xC3\x9F"
                               "e"},
                          Case{Anchor::Centre, "Level 2"}}) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        TextBlockStyle style;
        style.glyphSize = 0.08f;
        style.anchor = c.anchor;
        text.beginDrawing(frameWidth, frameHeight);
        const TextLayout layout = text.drawBlock(c.utf8, style, {0, 0, 255, 255}, {255, 255, 255, 255});
        text.endDrawing();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const std::vector<unsigned char> frame = readFrame();

        ASSERT_FALSE(layout.glyphs.empty()) << c.utf8;
        const PixelRect ink = inkBox(layout);
        const Counts inside = countPixels(frame, ink, false);
        const Counts outsidePanel = countPixels(frame, layout.panel, true);
        // Glyphs: white strokes among the panel's blue; outside the panel the picture stays black.
        EXPECT_GT(inside.white, ink.width * ink.height / 20) << c.utf8;
        EXPECT_GT(inside.blue, ink.width * ink.height / 3) << c.utf8;
        EXPECT_EQ(outsidePanel.white + outsidePanel.blue + outsidePanel.other, 0) << c.utf8;
        const Counts panel = countPixels(frame, layout.panel, false);
        EXPECT_EQ(panel.white + panel.blue + panel.other, layout.panel.width * layout.panel.height) << c.utf8;
    }
}

// Glyph quads sit on whole pixels at their bitmaps' size and read the atlas texel by texel: white
// text on an opaque black panel shows each bitmap's coverage exactly, not shifted by a pixel.
TEST(TextRenderer, EachGlyphPixelShowsItsOwnAtlasTexel) {
    TextRenderer text(findFontFile("DejaVu Sans").value_or(""));
    ASSERT_TRUE(text.hasFont());
    TextBlockStyle style;
    style.glyphSize = 0.05f;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    text.beginDrawing(frameWidth, frameHeight);
    const TextLayout layout = text.drawBlock("Wg&1", style, {0, 0, 0, 255}, {255, 255, 255, 255});
    GLint atlasWidth = 0;
    GLint atlasHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &atlasWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &atlasHeight);
    std::vector<unsigned char> atlas(static_cast<size_t>(atlasWidth) * atlasHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    text.endDrawing();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<unsigned char> frame = readFrame();

    ASSERT_EQ(layout.glyphs.size(), 4u);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const GlyphMetrics& glyph = *placed.glyph;
        int32_t inked = 0;
        for (int32_t row = 0; row < glyph.height; ++row) {
            for (int32_t column = 0; column < glyph.width; ++column) {
                const int32_t x = static_cast<int32_t>(placed.x) + column;
                const int32_t y = static_cast<int32_t>(placed.y) + row;
                const int32_t texel = atlas[(glyph.atlasY + row) * atlasWidth + glyph.atlasX + column];
                const int32_t shown = frame[(y * frameWidth + x) * 3];
                inked += texel > 0 ? 1 : 0;
                ASSERT_NEAR(shown, texel, 1)
                    << static_cast<char>(glyph.codePoint) << " at " << column << ", " << row;
            }
        }
        EXPECT_GT(inked, glyph.width * glyph.height / 4) << static_cast<char>(glyph.codePoint);
    }
}

// The size of the texture the last draw sampled; the drawer leaves its atlas bound.
std::pair<GLint, GLint> boundTextureSize() {
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return {width, height};
}

GLint largestTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// The game's font opened with FreeType, for atlases built directly.
class FontFace {
public:
    FontFace() {
        const std::string file = findFontFile("DejaVu Sans").value_or("");
        if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            face = nullptr;
        }
    }
    ~FontFace() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TEST(GlyphAtlas, GlyphsTooLargeForTheTextureLimitAreMadeSmallerAndStayInside) {
    const FontFace font;
    ASSERT_NE(font.face, nullptr);
    constexpr int32_t limit = 256;

    const GlyphAtlas atlas(font.face, 64, limit);

    EXPECT_LE(atlas.width, limit);
    EXPECT_LE(atlas.height, limit);
    EXPECT_LT(atlas.glyphs.pixelSize, 64);
    EXPECT_GT(atlas.glyphs.pixelSize, 10);
    const GlyphMetrics* w = atlas.glyphs.find(U'W');
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->codePoint, U'?');
    EXPECT_GT(w->width, atlas.glyphs.pixelSize / 2);
    for (const GlyphMetrics& glyph : atlas.glyphs.glyphs) {
        EXPECT_LE(glyph.atlasX + glyph.width, atlas.width) << static_cast<uint32_t>(glyph.codePoint);
        EXPECT_LE(glyph.atlasY + glyph.height, atlas.height) << static_cast<uint32_t>(glyph.codePoint);
    }
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    EXPECT_EQ(boundTextureSize(), std::make_pair(atlas.width, atlas.height));
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(TextRenderer, TextLargerThanAnyAtlasIsDrawnFromATextureTheDriverTakes) {
    TextRenderer text(findFontFile("DejaVu Sans").value_or(""));
    ASSERT_TRUE(text.hasFont());
    TextBlockStyle style;
    style.glyphSize = 0.5f;  // in a framebuffer 4000 high, glyphs wider than the usual 1024-pixel atlas
    style.anchor = Anchor::Centre;

    text.beginDrawing(4000, 4000);
    const TextLayout& layout = text.drawBlock("W", style, {0, 0, 255, 255}, {255, 255, 255, 255});
    const auto [width, height] = boundTextureSize();
    text.endDrawing();

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_EQ(layout.glyphs.size(), 1u);
    EXPECT_GT(layout.glyphs[0].glyph->width, 0);
    EXPECT_LE(layout.glyphs[0].glyph->width, width);
    EXPECT_GT(width, 0);
    EXPECT_LE(width, largestTextureSize());
    EXPECT_LE(height, largestTextureSize());
}

TEST(TextRenderer, TextTooLargeForTheWindowIsDrawnAsLargeAsFitsAndNowhereElse) {
    TextRenderer text(findFontFile("DejaVu Sans").value_or(""));
    ASSERT_TRUE(text.hasFont());
    std::string lines;
    for (int i = 0; i < 12; ++i) {
        lines += "Page Up, Page Down\traise or lower the minimum brightness of the corridor\n";
    }
    TextBlockStyle style;
    style.glyphSize = 0.06f;  // 36 pixels: twelve wrapped lines of it are far taller than the window
    style.tabStopEms = 11.5f;
    style.maxWidth = 2.0f;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    text.beginDrawing(frameWidth, frameHeight);
    const TextLayout layout = text.drawBlock(lines, style, {0, 0, 255, 255}, {255, 255, 255, 255});
    text.endDrawing();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const float margin = 0.02f * frameHeight;
    EXPECT_GE(layout.panel.x, std::floor(margin));
    EXPECT_GE(layout.panel.y, std::floor(margin));
    EXPECT_LE(layout.panel.x + layout.panel.width, std::ceil(frameWidth - margin));
    EXPECT_LE(layout.panel.y + layout.panel.height, std::ceil(frameHeight - margin));
    // Every line is there, smaller.
    ASSERT_FALSE(layout.glyphs.empty());
    EXPECT_GE(layout.lineCount, 12);
    EXPECT_LT(inkBox(layout).height, 36.0f * 12.0f);
    const PixelRect ink = inkBox(layout);
    EXPECT_GE(ink.x, layout.panel.x);
    EXPECT_GE(ink.y, layout.panel.y);
    EXPECT_LE(ink.x + ink.width, layout.panel.x + layout.panel.width);
    EXPECT_LE(ink.y + ink.height, layout.panel.y + layout.panel.height);
    const Counts outside = countPixels(readFrame(), layout.panel, true);
    EXPECT_EQ(outside.white + outside.blue + outside.other, 0);
    // As large as fits, however far the size asked for is beyond it: larger than a size that fits.
    const auto panelAt = [&](float glyphSize) {
        TextBlockStyle sized = style;
        sized.glyphSize = glyphSize;
        text.beginDrawing(frameWidth, frameHeight);
        const PixelRect panel = text.drawBlock(lines, sized, {0, 0, 255, 255}, {255, 255, 255, 255}).panel;
        text.endDrawing();
        return panel;
    };
    const PixelRect lessOver = panelAt(0.04f);
    EXPECT_EQ(lessOver.width, layout.panel.width);
    EXPECT_EQ(lessOver.height, layout.panel.height);
    EXPECT_LT(panelAt(0.02f).height, layout.panel.height);
}

TEST(TextRenderer, AResizeDragBuildsEachAtlasSizeOnceAndKeepsFew) {
    TextRenderer text(findFontFile("DejaVu Sans").value_or(""));
    ASSERT_TRUE(text.hasFont());
    // Sizes far enough apart that no two texts share an atlas during the drag.
    const float glyphSizes[] = {0.02f, 0.05f, 0.11f};
    std::set<int32_t> atlasSizesPassed;
    size_t mostKept = 0;
    // Three pixels taller every frame, as a window edge dragged by the mouse.
    for (int32_t height = 600; height <= 1200; height += 3) {
        text.beginDrawing(frameWidth, height);
        for (float glyphSize : glyphSizes) {
            TextBlockStyle style;
            style.glyphSize = glyphSize;
            text.drawBlock("Corvalen", style, {0, 0, 255, 255}, {255, 255, 255, 255});
            atlasSizesPassed.insert(atlasPixelSize(textPixelSize(glyphSize, height)));
        }
        text.endDrawing();
        mostKept = std::max(mostKept, text.atlasesKept());
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A few sizes per text across the doubling, each built once, however many frames passed.
    EXPECT_EQ(text.atlasesBuilt(), atlasSizesPassed.size());
    EXPECT_LE(text.atlasesBuilt(), 30u);
    EXPECT_LE(mostKept, 12u);
}

// A block is laid out once per draw, whether it fits at its size or was found too large for the
// window at its first draw; only that first draw searches.
TEST(TextRenderer, EachBlockDrawnIsLaidOutOnce) {
    TextRenderer text(findFontFile("DejaVu Sans").value_or(""));
    ASSERT_TRUE(text.hasFont());
    std::string tooTall;
    for (int i = 0; i < 12; ++i) {
        tooTall += "Page Up, Page Down\traise or lower the minimum brightness of the corridor\n";
    }
    const struct {
        const char* name;
        std::string utf8;
        float glyphSize;
    } blocks[] = {{"fits", "Energy\nAir", 0.03f}, {"too tall", tooTall, 0.06f}};
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.name);
        TextBlockStyle style;
        style.glyphSize = block.glyphSize;
        style.maxWidth = 2.0f;
        text.beginDrawing(frameWidth, frameHeight);
        text.drawBlock(block.utf8, style, {0, 0, 255, 255}, {255, 255, 255, 255});
        const size_t afterFirst = text.layoutsDone();
        for (int frame = 0; frame < 3; ++frame) {
            text.drawBlock(block.utf8, style, {0, 0, 255, 255}, {255, 255, 255, 255});
        }
        text.endDrawing();
        EXPECT_EQ(text.layoutsDone() - afterFirst, 3u);
    }
}

TEST(TextRenderer, WithoutItsFontItSaysSoAndDrawsNothing) {
    TextRenderer* text = nullptr;
    const std::string printed = capturedStdout([&] { text = new TextRenderer("fonts/missing.ttf"); });
    EXPECT_EQ(printed, "couldnt load font: fonts/missing.ttf\n");
    EXPECT_FALSE(text->hasFont());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    text->beginDrawing(frameWidth, frameHeight);
    text->drawBlock("Corvalen", TextBlockStyle{}, {0, 0, 255, 255}, {255, 255, 255, 255});
    text->endDrawing();
    const Counts drawn = countPixels(readFrame(), PixelRect{}, true);
    EXPECT_EQ(drawn.white + drawn.blue + drawn.other, 0);
    delete text;
}

}  // namespace
