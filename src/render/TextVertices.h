// The triangles of laid-out text: its panel and solid rectangles as plain quads, each glyph as a
// quad over its place in the glyph atlas. No GL; the text drawer fills one reused array per draw
// from these.
#pragma once

#include "render/TextLayout.h"

#include <cstdint>
#include <vector>

struct TextVertex {
    float x;  // framebuffer pixels, y down
    float y;
    float u;  // atlas pixels from its left edge; unused by solid quads
    float v;  // from its top edge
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

// Two triangles of one solid rectangle.
void appendSolidRectangle(const PixelRect& rectangle, Rgba color, std::vector<TextVertex>& vertices);

// Two triangles for every glyph with a bitmap, in `textColor`.
void appendGlyphQuads(const TextLayout& layout, Rgba textColor, std::vector<TextVertex>& vertices);
