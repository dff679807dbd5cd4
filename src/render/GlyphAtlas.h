// One font at one pixel size rasterized by FreeType into a single-channel GL texture, with the
// glyph metrics the layout needs. Owned by the text drawer, built once per pixel size while the
// GL context is current, and released with it or when the drawer lets go of that size.
#pragma once

#include "render/TextLayout.h"

#include <GL/glew.h>

#include <cstdint>

typedef struct FT_FaceRec_* FT_Face;

class GlyphAtlas {
public:
    // Rasterizes the game's character set (Latin-1 and a few signs) from `face` at `pixelSize`, or
    // at the largest size below it whose glyphs fit a texture of `maxTextureSizePixels` a side
    // (glyphs.pixelSize says which). The texture is never larger than that.
    GlyphAtlas(FT_Face face, int32_t pixelSize, int32_t maxTextureSizePixels);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    GlyphSet glyphs;
    int32_t width = 0;  // pixels
    int32_t height = 0;
    GLuint texture = 0;
};
