/*
 * Draws text panels and rectangles with GL, using glyphs from FreeType. beginDrawing must come
 * first each frame: it records the framebuffer size that every draw checks, saves and sets GL
 * state, and leaves the vertex array and buffer bound for drawVertices. drawBlock gets a size from
 * fittingTextPixels, which lays the block out through layOut and remembers shrunk sizes in
 * shrunkBlocks. atlasFor supplies the atlas for that size from a list kept in order of use, and
 * the panel and glyph vertices go up in one buffer and draw in two calls.
 */
#include "render/TextRenderer.h"

#include "core/StartupTimes.h"
#include "render/DrawCounts.h"
#include "render/GlyphAtlasMaths.h"
#include "render/Shader.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iostream>

namespace {

// Enough for every size the game's texts use at once, with room for a window being resized; beyond
// it the atlas used longest ago is released.
constexpr size_t atlasesKeptAtMost = 12;
// Blocks too large for the window whose fitting size is remembered: the few shown at once.
constexpr size_t shrunkBlocksKeptAtMost = 8;
// However large the window or the driver's textures, an atlas takes 16 MB at most; glyphs too
// large for it are drawn at a smaller size.
constexpr GLint atlasSideBudgetPixels = 4096;

}  // namespace

TextRenderer::TextRenderer(const std::string& fontPath) {
    glyphShader = new Shader("Shader/text.vert", "Shader/text.frag");
    solidShader = new Shader("Shader/text.vert", "Shader/solid.frag");
    glyphFramebufferSizeLocation = glGetUniformLocation(glyphShader->program, "framebufferSize");
    solidFramebufferSizeLocation = glGetUniformLocation(solidShader->program, "framebufferSize");
    const bool faceRead = [&] {
        const StartupStep timed(&StartupTimes::fontMs);
        // The second call runs only when the library started, so after a failure `library` may
        // still be set, and the destructor releases it.
        return FT_Init_FreeType(&library) == 0 && FT_New_Face(library, fontPath.c_str(), 0, &face) == 0;
    }();
    if (!faceRead) {
        face = nullptr;
        std::cout << "couldnt load font: " << fontPath << std::endl;
    }

    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    largestAtlasPixels = std::min(maxTextureSize, atlasSideBudgetPixels);

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(TextVertex));
    // Recorded in vertexArray while vertexBuffer is bound: attribute 0 is two position floats, 1
    // is two texture coordinates, and 2 is four colour bytes scaled to 0 to 1.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(TextVertex, red)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TextRenderer::~TextRenderer() {
    // The atlases go before the face and library they were built from.
    atlases.clear();
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    if (library != nullptr) {
        FT_Done_FreeType(library);
    }
    delete solidShader;
    delete glyphShader;
}

void TextRenderer::beginDrawing(int32_t width, int32_t height) {
    framebufferWidth = width;
    framebufferHeight = height;
    depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    cullFaceWas = glIsEnabled(GL_CULL_FACE);
    blendWas = glIsEnabled(GL_BLEND);
    // GL returns two values here; endDrawing puts back the first for both faces.
    glGetIntegerv(GL_POLYGON_MODE, polygonModeWas);
    glGetIntegerv(GL_VIEWPORT, viewportWas);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Each program keeps its own uniform values, so the size is uploaded to both now and
    // drawVertices only switches programs.
    glUseProgram(glyphShader->program);
    glUniform2f(glyphFramebufferSizeLocation, static_cast<float>(width), static_cast<float>(height));
    glUseProgram(solidShader->program);
    glUniform2f(solidFramebufferSizeLocation, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    drawCounts.programBinds += 2;
    drawCounts.uniformUploads += 2;
    drawCounts.vertexArrayBinds += 1;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
}

void TextRenderer::endDrawing() {
    glBindVertexArray(0);
    drawCounts.vertexArrayBinds += 1;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glViewport(viewportWas[0], viewportWas[1], viewportWas[2], viewportWas[3]);
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonModeWas[0]));
    if (!blendWas) {
        glDisable(GL_BLEND);
    }
    if (cullFaceWas) {
        glEnable(GL_CULL_FACE);
    }
    if (depthTestWas) {
        glEnable(GL_DEPTH_TEST);
    }
}

const TextLayout& TextRenderer::drawBlock(std::string_view utf8, const TextBlockStyle& style, Rgba panelColor,
                                          Rgba textColor) {
    layout.glyphs.clear();
    layout.panel = PixelRect{};
    layout.lineCount = 0;
    // Cleared so the check below skips only a layout that fittingTextPixels made at the chosen
    // size; a size taken from shrunkBlocks, or a search whose last try was too large, lays the
    // block out again.
    laidOutPixels = 0;
    // Before beginDrawing the height is 0, so the empty layout is returned and nothing is drawn.
    if (face == nullptr || framebufferHeight <= 0) {
        return layout;
    }
    // Text too large for the window is drawn smaller, as large as fits.
    const int32_t textPixels = fittingTextPixels(utf8, style);
    // The reference is to the atlas the unique_ptr owns, so layOut's own atlasFor call, which
    // finds the same size and only rotates the list, leaves it valid.
    const GlyphAtlas& atlas = atlasFor(textPixels);
    // Finding the size may have laid the block out at it already.
    if (laidOutPixels != textPixels) {
        layOut(utf8, style, textPixels);
    }
    vertices.clear();
    appendSolidRectangle(layout.panel, panelColor, vertices);
    // The panel vertices come first, so drawVertices draws the panel and then the glyphs over it.
    const size_t panelVertices = vertices.size();
    appendGlyphQuads(layout, textColor, vertices);
    drawVertices(panelVertices, atlas.texture);
    return layout;
}

void TextRenderer::drawRectangles(const PixelRect* rectangles, const Rgba* colors, size_t count) {
    if (face == nullptr || framebufferHeight <= 0) {
        return;
    }
    vertices.clear();
    for (size_t i = 0; i < count; ++i) {
        appendSolidRectangle(rectangles[i], colors[i], vertices);
    }
    // Every vertex here is solid, so the glyph draw is skipped and texture 0 is never bound.
    drawVertices(vertices.size(), 0);
}

float TextRenderer::lineWidthPixels(std::string_view utf8, int32_t textPixels) {
    if (face == nullptr) {
        return 0.0f;
    }
    // With no wrap width and no tab stops, tabs count as spaces, and text with '\n' gives its
    // widest line. Using `measured` leaves the layout from drawBlock intact.
    return layoutLines(atlasFor(textPixels).glyphs, utf8, 0.0f, 0.0f, measured.glyphs, measured.lineCount)
        .width;
}

int32_t TextRenderer::layOut(std::string_view utf8, const TextBlockStyle& style, int32_t textPixels) {
    layoutTextBlock(atlasFor(textPixels).glyphs, utf8, style, framebufferWidth, framebufferHeight, layout);
    laidOutPixels = textPixels;
    ++layoutCount;
    return textPixelsToFit(textPixels, layout.panel, style, framebufferWidth, framebufferHeight);
}

int32_t TextRenderer::fittingTextPixels(std::string_view utf8, const TextBlockStyle& style) {
    // Remembered blocks match on this hash, the framebuffer size and each style field; blocks that
    // fit at their asked size are never stored.
    const size_t textHash = std::hash<std::string_view>{}(utf8);
    const auto sameStyle = [&style](const TextBlockStyle& other) {
        return other.glyphSize == style.glyphSize && other.anchor == style.anchor &&
               other.offsetX == style.offsetX && other.offsetY == style.offsetY &&
               other.margin == style.margin && other.maxWidth == style.maxWidth &&
               other.tabStopEms == style.tabStopEms && other.padding == style.padding &&
               other.minTop == style.minTop;
    };
    for (const ShrunkBlock& shrunk : shrunkBlocks) {
        if (shrunk.textHash == textHash && shrunk.framebufferWidth == framebufferWidth &&
            shrunk.framebufferHeight == framebufferHeight && sameStyle(shrunk.style)) {
            return shrunk.textPixels;
        }
    }
    const int32_t asked = textPixelSize(style.glyphSize, framebufferHeight);
    int32_t tooLarge = asked;
    // When the block fits at asked, this call returns asked, and its layout stays in `layout` for
    // drawBlock.
    int32_t fitting = layOut(utf8, style, asked);
    if (fitting == asked) {
        return asked;
    }
    // Down by the overshoot until it fits, then up again by halves while it still does: wrapping
    // makes the height no smooth function of the size.
    for (int32_t next = layOut(utf8, style, fitting); next != fitting; next = layOut(utf8, style, fitting)) {
        // If asked 40 suggests 29 and 29 suggests 29, the loop never runs, leaving 40 too large
        // and 29 fitting. Each suggestion is smaller or equal and floored at 6, so the loop ends.
        tooLarge = fitting;
        fitting = next;
    }
    while (tooLarge - fitting > 1) {
        // With 29 fitting and 40 too large, 34 is tried; fitting moves up or tooLarge moves down
        // until they differ by 1.
        const int32_t middle = fitting + (tooLarge - fitting) / 2;
        if (layOut(utf8, style, middle) == middle) {
            fitting = middle;
        } else {
            tooLarge = middle;
        }
    }
    // The oldest remembered block gives way.
    if (shrunkBlocks.size() >= shrunkBlocksKeptAtMost) {
        shrunkBlocks.erase(shrunkBlocks.begin());
    }
    shrunkBlocks.push_back({textHash, style, framebufferWidth, framebufferHeight, fitting});
    return fitting;
}

const GlyphAtlas& TextRenderer::atlasFor(int32_t textPixels) {
    // Keyed by atlasPixelSize's result, not by textPixels itself.
    const int32_t pixelSize = atlasPixelSize(textPixels);
    const auto kept = std::find_if(atlases.begin(), atlases.end(), [pixelSize](const KeptAtlas& atlas) {
        return atlas.pixelSize == pixelSize;
    });
    if (kept != atlases.end()) {
        // Moves the match to the back, so the front is always the least recently used atlas, the
        // one evicted below.
        std::rotate(kept, kept + 1, atlases.end());
        return *atlases.back().atlas;
    }
    if (atlases.size() >= atlasesKeptAtMost) {
        atlases.erase(atlases.begin());
    }
    atlases.push_back({pixelSize, std::make_unique<GlyphAtlas>(face, pixelSize, largestAtlasPixels)});
    ++atlasBuildCount;
    return *atlases.back().atlas;
}

void TextRenderer::drawVertices(size_t solidCount, GLuint atlasTexture) {
    if (vertices.empty()) {
        return;
    }
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(TextVertex));
    // Storage grows to the vector's capacity, not its size, so later blocks up to that capacity
    // reuse it; glBufferData acts on the buffer that beginDrawing left bound.
    if (vertices.size() > vertexBufferCapacity) {
        vertexBufferCapacity = vertices.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferCapacity * sizeof(TextVertex)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    if (solidCount > 0) {
        glUseProgram(solidShader->program);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(solidCount));
        drawCounts.programBinds += 1;
        // Three vertices per triangle.
        drawCounts.countDraw(1, solidCount / 3);
    }
    if (vertices.size() > solidCount) {
        glUseProgram(glyphShader->program);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLsizei>(solidCount),
                     static_cast<GLsizei>(vertices.size() - solidCount));
        drawCounts.programBinds += 1;
        drawCounts.textureBinds += 1;
        drawCounts.countDraw(1, (vertices.size() - solidCount) / 3);
    }
}
