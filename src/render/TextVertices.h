// The triangles of laid-out text: the panel and each glyph as a textured quad, all sampling one
// glyph atlas (the panel and solid rectangles sample its white corner). No GL; the text drawer
// fills one reused array per draw from these.
#pragma once

#include "render/TextLayout.h"

#include <cstdint>
#include <vector>

struct TextVertex {
    float x;  // framebuffer pixels, y down
    float y;
    float u;  // atlas coordinates
    float v;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

struct Rgba {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

// The atlas keeps a solid white square of this many pixels in its top-left corner.
constexpr int32_t atlasWhiteSquarePixels = 2;

// Two triangles of one solid rectangle.
void appendSolidRectangle(const PixelRect& rectangle, Rgba color, int32_t atlasWidth, int32_t atlasHeight,
                          std::vector<TextVertex>& vertices);

// The panel in `panelColor`, then every glyph in `textColor`.
void appendTextBlock(const TextLayout& layout, Rgba panelColor, Rgba textColor, int32_t atlasWidth,
                     int32_t atlasHeight, std::vector<TextVertex>& vertices);
