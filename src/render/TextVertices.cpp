/*
 * Builds the triangles that draw text, as two triangles per quad. Solid rectangles and glyphs both
 * go through one quad builder, which appends six vertices sharing the top-left and bottom-right
 * corners. Glyph texture coordinates are atlas pixel positions, not 0..1 fractions, and solid
 * rectangles carry zero coordinates.
 */
#include "render/TextVertices.h"

namespace {

// (u0, v0) lands on the top-left corner and (u1, v1) on the bottom-right, so v grows downward
// along with y. Each call appends exactly six vertices.
void appendQuad(const PixelRect& place, float u0, float v0, float u1, float v1, Rgba color,
                std::vector<TextVertex>& vertices) {
    const float left = place.x;
    const float top = place.y;
    const float right = place.x + place.width;
    const float bottom = place.y + place.height;
    const TextVertex topLeft{left, top, u0, v0, color.red, color.green, color.blue, color.alpha};
    const TextVertex topRight{right, top, u1, v0, color.red, color.green, color.blue, color.alpha};
    const TextVertex bottomLeft{left, bottom, u0, v1, color.red, color.green, color.blue, color.alpha};
    const TextVertex bottomRight{right, bottom, u1, v1, color.red, color.green, color.blue, color.alpha};
    // Counter-clockwise once y points up on the screen, so face culling keeps them.
    vertices.push_back(topLeft);
    vertices.push_back(bottomLeft);
    vertices.push_back(bottomRight);
    vertices.push_back(topLeft);
    vertices.push_back(bottomRight);
    vertices.push_back(topRight);
}

}  // namespace

void appendSolidRectangle(const PixelRect& rectangle, Rgba color, std::vector<TextVertex>& vertices) {
    // Every corner gets zero texture coordinates; solid quads are told apart by what the drawer
    // does with them, not by these values.
    appendQuad(rectangle, 0.0f, 0.0f, 0.0f, 0.0f, color, vertices);
}

void appendGlyphQuads(const TextLayout& layout, Rgba textColor, std::vector<TextVertex>& vertices) {
    for (const PlacedGlyph& placed : layout.glyphs) {
        // Every placed glyph must point at its metrics; the pointer is dereferenced unchecked.
        const GlyphMetrics& glyph = *placed.glyph;
        // A glyph with an empty bitmap would give a quad of zero area, so it adds no vertices at
        // all.
        if (glyph.width == 0 || glyph.height == 0) {
            continue;
        }
        const PixelRect place{placed.x, placed.y, static_cast<float>(glyph.width),
                              static_cast<float>(glyph.height)};
        // For example, a 7x12 glyph placed at (100, 50) from atlas (30, 0) covers screen x
        // 100..107 and y 50..62, and atlas u 30..37 and v 0..12.
        appendQuad(place, static_cast<float>(glyph.atlasX), static_cast<float>(glyph.atlasY),
                   static_cast<float>(glyph.atlasX + glyph.width),
                   static_cast<float>(glyph.atlasY + glyph.height), textColor, vertices);
    }
}
