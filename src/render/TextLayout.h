// Text layout without GL: UTF-8 decoding, line breaking and wrapping, and placing a block against
// a corner or the centre of the framebuffer. Sizes are fractions of the framebuffer height, so text
// reads the same at any window size. The text drawer and its tests call it; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// One rasterized glyph: where its bitmap sits in the atlas and how it moves the pen, in pixels.
struct GlyphMetrics {
    char32_t codePoint = 0;
    int32_t atlasX = 0;  // left edge of the bitmap in the atlas
    int32_t atlasY = 0;  // top edge
    int32_t width = 0;
    int32_t height = 0;
    int32_t bearingX = 0;  // from the pen to the bitmap's left edge
    int32_t bearingY = 0;  // from the baseline up to the bitmap's top edge
    float advance = 0.0f;
};

// The glyphs of one font at one pixel size, sorted by code point.
struct GlyphSet {
    // The glyph for a code point; a missing one is drawn as '?', or as nothing if that is missing too.
    const GlyphMetrics* find(char32_t codePoint) const;

    int32_t pixelSize = 0;
    float ascenderPixels = 0.0f;
    float lineHeightPixels = 0.0f;
    std::vector<GlyphMetrics> glyphs;
};

// The code point starting at `position`, which moves past it. A malformed sequence gives U+FFFD
// and skips one byte.
char32_t nextCodePoint(std::string_view text, size_t& position);

// Left and Right sit against that edge, centred from top to bottom; Bottom sits against the bottom
// edge, centred from side to side.
enum class Anchor { TopLeft, TopRight, BottomLeft, BottomRight, Centre, Left, Right, Bottom };

// How a block of text looks and where it goes; every length but the tab stop is a fraction of the
// framebuffer height.
struct TextBlockStyle {
    float glyphSize = 0.04f;
    Anchor anchor = Anchor::TopLeft;
    float offsetX = 0.0f;   // shift from the anchored place, right positive
    float offsetY = 0.0f;   // down positive
    float margin = 0.02f;   // from the window edges at corners
    float maxWidth = 0.0f;  // lines wrap at spaces beyond it; 0 wraps at the window width alone
    // '\t' moves to the next multiple of this many glyph sizes (the font's pixel size), so columns
    // keep to their text at any size; continuation lines indent to the tab stop used.
    float tabStopEms = 0.0f;
    float padding = 0.012f;  // panel around the text
    float minTop = 0.0f;     // the panel's top stays at or below this, so blocks can stack
};

// The glyph size in pixels for a size relative to the framebuffer height, at least 6.
int32_t textPixelSize(float glyphSize, int32_t framebufferHeight);

struct PlacedGlyph {
    const GlyphMetrics* glyph;
    float x;  // the bitmap's top-left corner, framebuffer pixels, y down
    float y;
};

struct PixelRect {
    float x = 0.0f;  // left
    float y = 0.0f;  // top, y down
    float width = 0.0f;
    float height = 0.0f;
};

// One laid-out block: its glyphs and the panel behind them. The glyph list is reused between
// layouts, so a block laid out every frame allocates only while it grows.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    PixelRect panel;
    int32_t lineCount = 0;
};

// Breaks `utf8` into lines at '\n' and, beyond `maxWidthPixels` (0: never), at spaces; '\t'
// jumps to the next tab stop. Glyphs are placed from (0, 0); returns the size of the ink block.
PixelRect layoutLines(const GlyphSet& font, std::string_view utf8, float maxWidthPixels, float tabStopPixels,
                      std::vector<PlacedGlyph>& placed, int32_t& lineCount);

// Top-left corner of a block of the given size anchored in a framebuffer.
PixelRect anchorBlock(Anchor anchor, float blockWidth, float blockHeight, float framebufferWidth,
                      float framebufferHeight, float marginPixels, float offsetXPixels, float offsetYPixels);

// Lays out a whole block for a framebuffer: lines, wrapping at the style's width (never wider than
// the window), the padded panel and its anchored place, moved in where that would leave the window
// (or its margins, where the panel fits between them). `font` is the set the text is drawn in,
// normally the one for the style's size.
void layoutTextBlock(const GlyphSet& font, std::string_view utf8, const TextBlockStyle& style,
                     int32_t framebufferWidth, int32_t framebufferHeight, TextLayout& layout);

// The text size to try next for a block laid out at `textPixels` into `panel`: smaller when the panel
// does not fit within the window's margins (below the style's minTop), by about as much as it
// overshoots; `textPixels` itself when it fits, or when text can get no smaller.
int32_t textPixelsToFit(int32_t textPixels, const PixelRect& panel, const TextBlockStyle& style,
                        int32_t framebufferWidth, int32_t framebufferHeight);
