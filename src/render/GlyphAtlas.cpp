#include "render/GlyphAtlas.h"

#include "core/StartupTimes.h"
#include "render/GlyphAtlasMaths.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Printable ASCII, Latin-1 and the few signs the game's texts use; anything else shows as '?'.
std::vector<char32_t> characterSet() {
    std::vector<char32_t> codePoints;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        codePoints.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        codePoints.push_back(c);
    }
    for (char32_t c : {0x2013, 0x2014, 0x2212, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2190, 0x2191,
                       0x2192, 0x2193, 0xFFFD}) {
        codePoints.push_back(c);
    }
    return codePoints;
}

// The glyph of `codePoint` rendered into the face's slot; null when the font has none.
FT_GlyphSlot renderedGlyph(FT_Face face, char32_t codePoint) {
    if (FT_Get_Char_Index(face, codePoint) == 0 || FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) {
        return nullptr;
    }
    return face->glyph;
}

// Every glyph of the character set at the face's current size, measured.
std::vector<GlyphMetrics> measureGlyphs(FT_Face face) {
    std::vector<GlyphMetrics> measured;
    for (char32_t codePoint : characterSet()) {
        const FT_GlyphSlot slot = renderedGlyph(face, codePoint);
        if (slot == nullptr) {
            continue;
        }
        GlyphMetrics metrics;
        metrics.codePoint = codePoint;
        metrics.width = static_cast<int32_t>(slot->bitmap.width);
        metrics.height = static_cast<int32_t>(slot->bitmap.rows);
        metrics.bearingX = slot->bitmap_left;
        metrics.bearingY = slot->bitmap_top;
        metrics.advance = static_cast<float>(slot->advance.x) / 64.0f;
        measured.push_back(metrics);
    }
    return measured;
}

GlyphBitmap bitmapOf(const FT_Bitmap& bitmap) {
    GlyphBitmap view;
    view.width = static_cast<int32_t>(bitmap.width);
    view.height = static_cast<int32_t>(bitmap.rows);
    view.pitchBytes = bitmap.pitch;
    // A negative pitch stores the rows bottom first, from the start of the buffer.
    view.topRow = bitmap.pitch >= 0 || view.height == 0
                      ? bitmap.buffer
                      : bitmap.buffer + static_cast<ptrdiff_t>(-bitmap.pitch) * (view.height - 1);
    return view;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FT_Face face, int32_t pixelSize, int32_t maxTextureSizePixels) {
    const StartupStep timed(&StartupTimes::fontMs);
    // A size whose glyphs do not fit the largest texture is drawn smaller rather than cut.
    AtlasPacking packing;
    for (;;) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        const std::vector<GlyphMetrics> measured = measureGlyphs(face);
        glyphs.glyphs = measured;
        packing = packGlyphs(glyphs.glyphs, maxTextureSizePixels);
        if (packing.everyGlyphWhole || pixelSize == 1) {
            break;
        }
        pixelSize = smallerPixelSizeToFit(pixelSize, measured, maxTextureSizePixels);
    }
    glyphs.pixelSize = pixelSize;
    glyphs.ascenderPixels = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    glyphs.lineHeightPixels = static_cast<float>(face->size->metrics.height) / 64.0f;
    width = packing.width;
    height = packing.height;

    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Rendered again one at a time, so no more than one glyph's bitmap is held beside the atlas.
    for (const GlyphMetrics& metrics : glyphs.glyphs) {
        if (const FT_GlyphSlot slot = renderedGlyph(face, metrics.codePoint)) {
            copyGlyphBitmap(bitmapOf(slot->bitmap), metrics, pixels.data(), width, height);
        }
    }
    std::sort(glyphs.glyphs.begin(), glyphs.glyphs.end(),
              [](const GlyphMetrics& a, const GlyphMetrics& b) { return a.codePoint < b.codePoint; });

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    // Read texel by texel (texelFetch); no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture); }
