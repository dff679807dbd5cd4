// The arithmetic of glyph atlases, without GL: which pixel size an atlas is built at, where each
// glyph's bitmap goes within the largest texture the driver takes, and copying a bitmap into place
// without leaving either image. The atlas builder and its tests call it; any thread.
#pragma once

#include "render/TextLayout.h"

#include <cstdint>
#include <vector>

// The pixel size an atlas is built at for text of `textPixels`: every size up to 16, beyond that
// steps of an eighth of the size's power of two (18, 20 ... 32, 36 ... 64, 72 ...), within a sixteenth
// of the size asked for. A window resized by dragging then builds a few atlases per doubling of its
// height instead of one for every height it passes.
int32_t atlasPixelSize(int32_t textPixels);

struct AtlasPacking {
    int32_t width = 0;  // pixels, never beyond the limit packed for
    int32_t height = 0;
    bool everyGlyphWhole = true;  // false when a glyph had to be cut or left out to stay within the limit
};

// Places the glyphs (their width and height set to their bitmaps') on shelves left to right, top to
// bottom, and sets their atlasX and atlasY. The atlas is as narrow
// as lets it stay within `maxTextureSizePixels` on both sides, 1024 at least where the limit allows.
// A glyph larger than the atlas is cut to it and one below the last shelf that fits is left out
// (width and height 0, its advance kept), so no glyph reaches past the atlas.
AtlasPacking packGlyphs(std::vector<GlyphMetrics>& glyphs, int32_t maxTextureSizePixels);

// A smaller pixel size for glyphs measured at `pixelSize` that did not all fit: scaled by how far
// their area overshoots the largest atlas, and at least one pixel smaller, down to 1.
int32_t smallerPixelSizeToFit(int32_t pixelSize, const std::vector<GlyphMetrics>& glyphs,
                              int32_t maxTextureSizePixels);

// A glyph's coverage bitmap: one byte a pixel, each row `pitchBytes` on from the one above it
// (FreeType's pitch; negative where the rows are stored bottom row first).
struct GlyphBitmap {
    const unsigned char* topRow = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitchBytes = 0;
};

// Copies `bitmap` to the glyph's place in the atlas, only as much as is inside the glyph's
// (possibly cut) size, the bitmap and the atlas alike.
void copyGlyphBitmap(const GlyphBitmap& bitmap, const GlyphMetrics& glyph, unsigned char* atlasPixels,
                     int32_t atlasWidth, int32_t atlasHeight);
