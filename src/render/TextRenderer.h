// Draws text in the window: a block is its panel, one draw of a plain colour, then its glyphs, one
// draw of quads over a glyph atlas made for the block's pixel size; a set of solid rectangles is one
// draw. Only the glyphs read a texture, so the large translucent panels cost a blend alone. Created and
// destroyed by the game while its GL context is current; main thread only. Between beginDrawing and
// endDrawing nothing else may draw; the vertex arrays are reused, so drawing does not allocate
// once they have grown to the largest block.
#pragma once

#include "render/GlyphAtlas.h"
#include "render/TextLayout.h"
#include "render/TextVertices.h"

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Shader;
typedef struct FT_LibraryRec_* FT_Library;

class TextRenderer {
public:
    // Loads "Shader/text.vert" with "Shader/text.frag" and with "Shader/solid.frag", and the font file. A
    // font that cannot be read is reported once on the console; the game then plays on without words in the
    // window.
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool hasFont() const { return face != nullptr; }

    // Sets the viewport to the whole framebuffer of this size (pixels), blending on and depth test,
    // culling and wire frame off; endDrawing puts them back as they were.
    void beginDrawing(int32_t framebufferWidth, int32_t framebufferHeight);
    void endDrawing();

    // One block of UTF-8 text on its panel, at the style's size or, where that would not fit in the
    // window, the largest that does. Returns its layout, valid until the next draw.
    const TextLayout& drawBlock(std::string_view utf8, const TextBlockStyle& style, Rgba panelColor,
                                Rgba textColor);
    // Solid rectangles in framebuffer pixels, each in its colour.
    void drawRectangles(const PixelRect* rectangles, const Rgba* colors, size_t count);

    // How wide one line of `utf8` is at `textPixels` (pixels), drawing nothing; 0 without a font.
    float lineWidthPixels(std::string_view utf8, int32_t textPixels);

    // How many times a block was laid out so far: once per block drawn, but for the search of a
    // block too large for the window at its first draw there.
    size_t layoutsDone() const { return layoutCount; }

    // How many glyph atlases were built so far, and how many are kept now.
    size_t atlasesBuilt() const { return atlasBuildCount; }
    size_t atlasesKept() const { return atlases.size(); }

private:
    struct KeptAtlas {
        int32_t pixelSize = 0;  // the atlas size it serves (see atlasPixelSize)
        std::unique_ptr<GlyphAtlas> atlas;
    };

    // A block that did not fit the window at its style's size, and the size it was drawn at instead.
    struct ShrunkBlock {
        size_t textHash = 0;
        TextBlockStyle style;
        int32_t framebufferWidth = 0;
        int32_t framebufferHeight = 0;
        int32_t textPixels = 0;
    };

    // The atlas for text of this many pixels, built when none is kept for its size.
    const GlyphAtlas& atlasFor(int32_t textPixels);
    // Lays the block out at `textPixels`; returns the size that fits it into the window (see
    // textPixelsToFit).
    int32_t layOut(std::string_view utf8, const TextBlockStyle& style, int32_t textPixels);
    // The largest size at most the style's that fits the block into the window: searched once, then
    // remembered while the text, style and window stay, so a block shown every frame does not build
    // atlases it will not use.
    int32_t fittingTextPixels(std::string_view utf8, const TextBlockStyle& style);
    // Uploads `vertices`, then draws the first `solidCount` of them with the solid program and the rest
    // with the glyph program over `atlasTexture`.
    void drawVertices(size_t solidCount, GLuint atlasTexture);

    Shader* glyphShader = nullptr;
    Shader* solidShader = nullptr;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int32_t largestAtlasPixels = 0;         // a side of the largest atlas texture
    std::vector<KeptAtlas> atlases;         // at most a few, in the order last used, the latest at the back
    std::vector<ShrunkBlock> shrunkBlocks;  // at most a few, the latest at the back
    size_t atlasBuildCount = 0;
    size_t layoutCount = 0;
    int32_t laidOutPixels = 0;  // the text size `layout` holds the block drawn now at; 0 for none yet
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    size_t vertexBufferCapacity = 0;  // vertices
    GLint glyphFramebufferSizeLocation = -1;
    GLint solidFramebufferSizeLocation = -1;
    std::vector<TextVertex> vertices;
    TextLayout layout;
    TextLayout measured;  // lineWidthPixels's, apart from the block drawn
    int32_t framebufferWidth = 0;
    int32_t framebufferHeight = 0;
    GLboolean depthTestWas = GL_FALSE;
    GLboolean cullFaceWas = GL_FALSE;
    GLboolean blendWas = GL_FALSE;
    GLint polygonModeWas[2] = {GL_FILL, GL_FILL};
    GLint viewportWas[4] = {0, 0, 0, 0};
};
