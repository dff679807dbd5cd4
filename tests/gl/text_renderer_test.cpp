// The text drawer in the hidden window: a string drawn from the game's font lands where its layout
// put it, on its panel, and nowhere else; a missing font leaves the picture untouched.
#include "render/TextRenderer.h"

#include "render/FontLookup.h"
#include "render_test_support.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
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
