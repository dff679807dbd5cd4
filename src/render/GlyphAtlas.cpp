#include "render/GlyphAtlas.h"

#include "render/TextVertices.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t atlasWidthPixels = 1024;
constexpr int32_t glyphGapPixels = 1;  // keeps neighbours out of each other under linear filtering

// Printable ASCII, Latin-1 and the few signs the game's texts use; anything else shows as '?'.
std::vector<char32_t> characterSet() {
    std::vector<char32_t> codePoints;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        codePoints.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        codePoints.push_back(c);
    }
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2190, 0x2191, 0x2192,
                       0x2193, 0xFFFD}) {
        codePoints.push_back(c);
    }
    return codePoints;
}

int32_t nextPowerOfTwo(int32_t value) {
    int32_t power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FT_Face face, int32_t pixelSize) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    glyphs.pixelSize = pixelSize;
    glyphs.ascenderPixels = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    glyphs.lineHeightPixels = static_cast<float>(face->size->metrics.height) / 64.0f;

    // Shelves left to right, top to bottom, after the white square the panels sample.
    std::vector<std::vector<unsigned char>> bitmaps;
    int32_t penX = atlasWhiteSquarePixels + glyphGapPixels;
    int32_t shelfTop = 0;
    int32_t shelfHeight = atlasWhiteSquarePixels;
    for (char32_t codePoint : characterSet()) {
        if (FT_Get_Char_Index(face, codePoint) == 0 || FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        GlyphMetrics metrics;
        metrics.codePoint = codePoint;
        metrics.width = static_cast<int32_t>(slot->bitmap.width);
        metrics.height = static_cast<int32_t>(slot->bitmap.rows);
        metrics.bearingX = slot->bitmap_left;
        metrics.bearingY = slot->bitmap_top;
        metrics.advance = static_cast<float>(slot->advance.x) / 64.0f;
        if (penX + metrics.width > atlasWidthPixels) {
            shelfTop += shelfHeight + glyphGapPixels;
            shelfHeight = 0;
            penX = 0;
        }
        metrics.atlasX = penX;
        metrics.atlasY = shelfTop;
        penX += metrics.width + glyphGapPixels;
        shelfHeight = std::max(shelfHeight, metrics.height);

        std::vector<unsigned char> rows(static_cast<size_t>(metrics.width * metrics.height));
        for (int32_t row = 0; row < metrics.height; ++row) {
            std::memcpy(rows.data() + row * metrics.width, slot->bitmap.buffer + row * slot->bitmap.pitch,
                        static_cast<size_t>(metrics.width));
        }
        bitmaps.push_back(std::move(rows));
        glyphs.glyphs.push_back(metrics);
    }
    width = atlasWidthPixels;
    height = nextPowerOfTwo(shelfTop + shelfHeight);

    std::vector<unsigned char> pixels(static_cast<size_t>(width * height), 0);
    for (int32_t row = 0; row < atlasWhiteSquarePixels; ++row) {
        std::fill_n(pixels.begin() + row * width, atlasWhiteSquarePixels, 255);
    }
    for (size_t i = 0; i < glyphs.glyphs.size(); ++i) {
        const GlyphMetrics& metrics = glyphs.glyphs[i];
        for (int32_t row = 0; row < metrics.height; ++row) {
            std::memcpy(pixels.data() + (metrics.atlasY + row) * width + metrics.atlasX,
                        bitmaps[i].data() + row * metrics.width, static_cast<size_t>(metrics.width));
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture); }
