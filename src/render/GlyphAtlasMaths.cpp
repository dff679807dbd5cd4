/*
 * Does the glyph atlas arithmetic. `atlasPixelSize` snaps a text size to a coarse step.
 * `packGlyphs` packs the glyphs on shelves, trying widths that double from 1024 until every glyph
 * fits whole or the width cannot grow. When glyphs still do not fit, `smallerPixelSizeToFit` picks
 * the next size to try. `copyGlyphBitmap` copies a bitmap row by row, clipped to the glyph, the
 * bitmap and the atlas.
 */
#include "render/GlyphAtlasMaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t exactPixelSizesUpTo = 16;
constexpr int32_t stepsPerDoubling = 8;
constexpr int32_t narrowestAtlasPixels = 1024;
constexpr int32_t glyphGapPixels = 1;  // keeps neighbours apart, as any filtering would need

// Values of 1 or less give 1.
int32_t nextPowerOfTwo(int32_t value) {
    int32_t power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}

// Shelves in an atlas `width` wide, no taller than `maxHeight`.
AtlasPacking packOnShelves(std::vector<GlyphMetrics>& glyphs, int32_t width, int32_t maxHeight) {
    AtlasPacking packing;
    packing.width = width;
    int32_t penX = 0;
    int32_t shelfTop = 0;
    int32_t shelfHeight = 0;
    for (GlyphMetrics& glyph : glyphs) {
        // A glyph that would pass the right edge starts a new shelf below the tallest glyph of the
        // current one, one gap lower.
        if (penX + glyph.width > width) {
            shelfTop += shelfHeight + glyphGapPixels;
            shelfHeight = 0;
            penX = 0;
        }
        // The space left between this shelf's top and the limit. It is 0 once the shelves have
        // reached the limit.
        const int32_t roomBelow = std::max(0, maxHeight - shelfTop);
        if (glyph.width > width || glyph.height > roomBelow) {
            packing.everyGlyphWhole = false;
            glyph.width = std::min(glyph.width, width);
            glyph.height = std::min(glyph.height, roomBelow);
            // A glyph with no rows left is dropped whole, so it takes no room on the shelf.
            if (glyph.height == 0) {
                glyph.width = 0;
            }
        }
        glyph.atlasX = penX;
        // The clamp keeps even a dropped glyph's position inside the atlas.
        glyph.atlasY = std::min(shelfTop, maxHeight);
        penX += glyph.width + glyphGapPixels;
        shelfHeight = std::max(shelfHeight, glyph.height);
    }
    // Rounds the used height up to a power of two within the limit. Shelves ending at row 300 give
    // 512.
    packing.height = std::min(nextPowerOfTwo(shelfTop + shelfHeight), maxHeight);
    return packing;
}

}  // namespace

// With 41 text pixels: the power of two is 32 and the step is 4, so (41+2)/4*4 gives 40. With 42
// pixels, (42+2)/4*4 gives 44.
int32_t atlasPixelSize(int32_t textPixels) {
    if (textPixels <= exactPixelSizesUpTo) {
        return textPixels;
    }
    int32_t powerOfTwo = exactPixelSizesUpTo;
    while (powerOfTwo * 2 <= textPixels) {
        powerOfTwo *= 2;
    }
    const int32_t step = powerOfTwo / stepsPerDoubling;
    return (textPixels + step / 2) / step * step;
}

AtlasPacking packGlyphs(std::vector<GlyphMetrics>& glyphs, int32_t maxTextureSizePixels) {
    // packOnShelves overwrites the sizes of cut glyphs, so each wider try starts again from the
    // measured sizes.
    const std::vector<GlyphMetrics> unpacked = glyphs;
    int32_t width = std::min(narrowestAtlasPixels, maxTextureSizePixels);
    for (;;) {
        AtlasPacking packing = packOnShelves(glyphs, width, maxTextureSizePixels);
        // With a limit of 4096 this tries widths of 1024, 2048 and 4096. A limit below 1024 gets a
        // single try at the limit.
        if (packing.everyGlyphWhole || width * 2 > maxTextureSizePixels) {
            return packing;
        }
        glyphs = unpacked;
        width *= 2;
    }
}

int32_t smallerPixelSizeToFit(int32_t pixelSize, const std::vector<GlyphMetrics>& glyphs,
                              int32_t maxTextureSizePixels) {
    // Shelves leave gaps, so only part of the atlas can be counted on.
    constexpr double usableShare = 0.7;
    double glyphArea = 0.0;
    for (const GlyphMetrics& glyph : glyphs) {
        glyphArea += static_cast<double>(glyph.width + glyphGapPixels) * (glyph.height + glyphGapPixels);
    }
    const double atlasArea = usableShare * maxTextureSizePixels * maxTextureSizePixels;
    // If the glyph area is twice the usable area, the scale is sqrt(0.5), about 0.707, so size 64
    // becomes floor(45.25), which is 45.
    const double scale = glyphArea > atlasArea ? std::sqrt(atlasArea / glyphArea) : 1.0;
    const auto scaled = static_cast<int32_t>(std::floor(pixelSize * scale));
    // The result is always at least one below `pixelSize` and never below 1, so the builder's
    // retry loop reaches 1 at worst.
    return std::max(1, std::min(scaled, pixelSize - 1));
}

void copyGlyphBitmap(const GlyphBitmap& bitmap, const GlyphMetrics& glyph, unsigned char* atlasPixels,
                     int32_t atlasWidth, int32_t atlasHeight) {
    if (glyph.atlasX < 0 || glyph.atlasY < 0 || bitmap.topRow == nullptr) {
        return;
    }
    // A bitmap narrower than the glyph's place, or a place cut short at the atlas edge, copies
    // only the overlap. A negative result copies nothing.
    const int32_t columns = std::min({glyph.width, bitmap.width, atlasWidth - glyph.atlasX});
    const int32_t rows = std::min({glyph.height, bitmap.height, atlasHeight - glyph.atlasY});
    for (int32_t row = 0; row < rows; ++row) {
        // A negative pitch steps `topRow` backwards through the buffer, one row at a time.
        std::memcpy(atlasPixels + static_cast<size_t>(glyph.atlasY + row) * atlasWidth + glyph.atlasX,
                    bitmap.topRow + static_cast<ptrdiff_t>(row) * bitmap.pitchBytes,
                    static_cast<size_t>(std::max(columns, 0)));
    }
}
