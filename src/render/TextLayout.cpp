/*
 * Lays text out in framebuffer pixels without GL. layoutLines decodes the UTF-8 with
 * nextCodePoint, looks glyphs up through GlyphSet::find and places them from (0, 0); it keeps the
 * current line in a LineState and moves the last word down when it overflows. layoutTextBlock
 * turns the style's fractions into pixels and anchors the padded panel with anchorBlock. It then
 * pulls the panel inside with keptInside and moves the glyphs onto it, and textPixelsToFit judges
 * that panel.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Wrapping state of the line being filled.
struct LineState {
    float penX = 0.0f;
    float top = 0.0f;
    float inkEnd = 0.0f;    // pen after the last visible glyph
    float indent = 0.0f;    // where continuation lines start: the last tab stop used
    bool canBreak = false;  // a space was passed since the line or the last tab began
    size_t breakGlyph = 0;  // first glyph after that space
    float breakPenX = 0.0f;
    float inkEndBeforeBreak = 0.0f;
};

}  // namespace

// Binary search, so glyphs must be sorted by code point. A miss retries once with '?', which
// cannot recurse further, so a set without '?' returns nullptr.
const GlyphMetrics* GlyphSet::find(char32_t codePoint) const {
    const auto byCodePoint = [](const GlyphMetrics& glyph, char32_t wanted) {
        return glyph.codePoint < wanted;
    };
    auto found = std::lower_bound(glyphs.begin(), glyphs.end(), codePoint, byCodePoint);
    if (found != glyphs.end() && found->codePoint == codePoint) {
        return &*found;
    }
    if (codePoint != U'?') {
        return find(U'?');
    }
    return nullptr;
}

// The lead byte is read unchecked, so `position` must be below text.size(). For C3 A9 the lead
// gives length 2 and codePoint 0x03; the loop adds A9's low six bits, (0x03 << 6) | 0x29 = 0xE9,
// which is at least 0x80 and is kept.
char32_t nextCodePoint(std::string_view text, size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++position;
        return replacementCharacter;
    }
    if (position + length > text.size()) {
        ++position;
        return replacementCharacter;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if (!isContinuation(byte)) {
            ++position;
            return replacementCharacter;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not text.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++position;
        return replacementCharacter;
    }
    position += length;
    return codePoint;
}

namespace {

constexpr int32_t smallestTextPixels = 6;

// `position` moved so `size` from it stays within `margin` of both ends of `extent`, or, where it is
// too large for that, within the ends themselves; a block larger than the extent starts at 0.
float keptInside(float position, float size, float extent, float margin) {
    // With extent 1000 and margin 20, a block of 100 may start from 20 to 880, one of 980 only
    // from 0 to 20, and one of 1200 only at 0.
    float lowest = margin;
    float highest = extent - margin - size;
    if (highest < lowest) {
        lowest = 0.0f;
        highest = std::max(0.0f, extent - size);
    }
    return std::round(std::clamp(position, lowest, highest));
}

}  // namespace

// 0.04 of a 1080-pixel framebuffer is 43.2, giving 43; at 100 pixels high it would be 4, raised to
// 6.
int32_t textPixelSize(float glyphSize, int32_t framebufferHeight) {
    return std::max(smallestTextPixels,
                    static_cast<int32_t>(std::lround(glyphSize * static_cast<float>(framebufferHeight))));
}

int32_t textPixelsToFit(int32_t textPixels, const PixelRect& panel, const TextBlockStyle& style,
                        int32_t framebufferWidth, int32_t framebufferHeight) {
    const auto height = static_cast<float>(framebufferHeight);
    const float margin = style.margin * height;
    const float roomWidth = static_cast<float>(framebufferWidth) - 2.0f * margin;
    // The top loses the larger of the margin and minTop, matching where layoutTextBlock keeps the
    // panel.
    const float roomHeight = height - margin - std::max(margin, style.minTop * height);
    // Returning textPixels unchanged ends the caller's search, even when the block still does not
    // fit.
    if (textPixels <= smallestTextPixels || roomWidth <= 0.0f || roomHeight <= 0.0f) {
        return textPixels;
    }
    const float overshoot = std::max(panel.width / roomWidth, panel.height / roomHeight);
    if (overshoot <= 1.0f) {
        return textPixels;
    }
    // Wrapped text grows with the square of its size; a root's step never makes it smaller than
    // needed, and the next try tells whether it fits.
    const auto shrunk =
        static_cast<int32_t>(std::floor(static_cast<float>(textPixels) / std::sqrt(overshoot)));
    // A 1200 by 900 panel in 1000 by 500 of room overshoots by 1.8, so 40 pixels become floor(40 /
    // 1.342) = 29. The textPixels - 1 bound makes any overshoot shrink the size by at least one
    // pixel, down to 6.
    return std::max(smallestTextPixels, std::min(textPixels - 1, shrunk));
}

PixelRect layoutLines(const GlyphSet& font, std::string_view utf8, float maxWidthPixels, float tabStopPixels,
                      std::vector<PlacedGlyph>& placed, int32_t& lineCount) {
    placed.clear();
    lineCount = 1;
    float blockWidth = 0.0f;
    LineState line;
    // When the font lacks a space, find falls back to '?', so spaces advance by that glyph's
    // advance.
    const GlyphMetrics* space = font.find(U' ');
    const float spaceAdvance = space != nullptr ? space->advance : 0.0f;
    // Clearing canBreak means a word just moved down is not broken again until another space
    // follows it.
    const auto newLine = [&](float startX) {
        line.top += font.lineHeightPixels;
        line.penX = startX;
        line.inkEnd = startX;
        line.canBreak = false;
        ++lineCount;
    };

    size_t position = 0;
    while (position < utf8.size()) {
        const char32_t codePoint = nextCodePoint(utf8, position);
        if (codePoint == U'\n') {
            blockWidth = std::max(blockWidth, line.inkEnd);
            line.indent = 0.0f;
            newLine(0.0f);
        } else if (codePoint == U'\t' && tabStopPixels > 0.0f) {
            // Always strictly forward: with stops of 50, a pen at 130 goes to 150 and one at 150
            // goes to 200.
            line.penX = (std::floor(line.penX / tabStopPixels) + 1.0f) * tabStopPixels;
            line.indent = line.penX;
            line.canBreak = false;
        } else if (codePoint == U' ' || codePoint == U'\t') {
            // breakGlyph equal to placed.size() means no glyph came since the last space, so only
            // the first space of a run records the ink end, and a wrapped line's width leaves out
            // its trailing spaces.
            if (!line.canBreak || line.breakGlyph != placed.size()) {
                line.inkEndBeforeBreak = line.inkEnd;
            }
            line.penX += spaceAdvance;
            line.canBreak = true;
            line.breakGlyph = placed.size();
            line.breakPenX = line.penX;
        } else if (const GlyphMetrics* glyph = font.find(codePoint)) {
            // Only a recorded space allows a wrap; a word with no space before it on the line runs
            // past the width.
            if (maxWidthPixels > 0.0f && line.canBreak && line.penX + glyph->advance > maxWidthPixels) {
                // Move the word begun after the last space onto a new line at the indent.
                const float shift = line.breakPenX - line.indent;
                // With indent 0, a space ending at 300, the word's glyphs at 300 and 320 and the
                // pen at 340, shift is 300: the glyphs go to 0 and 20 one line down and the pen
                // carries on at 40.
                for (size_t i = line.breakGlyph; i < placed.size(); ++i) {
                    placed[i].x -= shift;
                    placed[i].y += font.lineHeightPixels;
                }
                blockWidth = std::max(blockWidth, line.inkEndBeforeBreak);
                const float carriedPenX = line.penX - shift;
                newLine(carriedPenX);
                line.inkEnd = carriedPenX;
            }
            // y is the bitmap's top: the baseline at top plus ascender, less the bitmap's rise
            // above it.
            placed.push_back({glyph, line.penX + static_cast<float>(glyph->bearingX),
                              line.top + font.ascenderPixels - static_cast<float>(glyph->bearingY)});
            line.penX += glyph->advance;
            line.inkEnd = line.penX;
        }
    }
    blockWidth = std::max(blockWidth, line.inkEnd);
    return {0.0f, 0.0f, blockWidth, static_cast<float>(lineCount) * font.lineHeightPixels};
}

PixelRect anchorBlock(Anchor anchor, float blockWidth, float blockHeight, float framebufferWidth,
                      float framebufferHeight, float marginPixels, float offsetXPixels, float offsetYPixels) {
    float x = marginPixels;
    float y = marginPixels;
    switch (anchor) {
        case Anchor::TopLeft:
            break;
        case Anchor::TopRight:
            x = framebufferWidth - marginPixels - blockWidth;
            break;
        case Anchor::BottomLeft:
            y = framebufferHeight - marginPixels - blockHeight;
            break;
        case Anchor::BottomRight:
            x = framebufferWidth - marginPixels - blockWidth;
            y = framebufferHeight - marginPixels - blockHeight;
            break;
        case Anchor::Centre:
            x = (framebufferWidth - blockWidth) * 0.5f;
            y = (framebufferHeight - blockHeight) * 0.5f;
            break;
        case Anchor::Left:
            y = (framebufferHeight - blockHeight) * 0.5f;
            break;
        case Anchor::Right:
            x = framebufferWidth - marginPixels - blockWidth;
            y = (framebufferHeight - blockHeight) * 0.5f;
            break;
        case Anchor::Bottom:
            x = (framebufferWidth - blockWidth) * 0.5f;
            y = framebufferHeight - marginPixels - blockHeight;
            break;
    }
    // Whole pixels, so glyph bitmaps land one texel on one pixel.
    return {std::round(x + offsetXPixels), std::round(y + offsetYPixels), blockWidth, blockHeight};
}

void layoutTextBlock(const GlyphSet& font, std::string_view utf8, const TextBlockStyle& style,
                     int32_t framebufferWidth, int32_t framebufferHeight, TextLayout& layout) {
    const auto width = static_cast<float>(framebufferWidth);
    const auto height = static_cast<float>(framebufferHeight);
    const float margin = style.margin * height;
    const float padding = std::round(style.padding * height);
    // At height 1000 and width 1600 the default style gives margin 20 and padding 12, so lines
    // wrap at 1600 - 64 = 1536.
    float wrapWidth = width - 2.0f * (margin + padding);
    if (style.maxWidth > 0.0f) {
        wrapWidth = std::min(wrapWidth, style.maxWidth * height);
    }
    const float tabStopPixels = style.tabStopEms * static_cast<float>(font.pixelSize);
    // At least one pixel, since layoutLines reads 0 as never wrapping.
    const PixelRect ink =
        layoutLines(font, utf8, std::max(wrapWidth, 1.0f), tabStopPixels, layout.glyphs, layout.lineCount);
    layout.panel =
        anchorBlock(style.anchor, std::ceil(ink.width) + 2.0f * padding, ink.height + 2.0f * padding, width,
                    height, margin, style.offsetX * height, style.offsetY * height);
    layout.panel.x = keptInside(layout.panel.x, layout.panel.width, width, margin);
    // minTop pushes the panel down first; keptInside may lift it again when the panel is too tall
    // for the room below.
    layout.panel.y = keptInside(std::max(layout.panel.y, std::round(style.minTop * height)),
                                layout.panel.height, height, margin);
    for (PlacedGlyph& placed : layout.glyphs) {
        // Padding is rounded and keptInside returns whole pixels, so each glyph ends on a whole
        // pixel.
        placed.x = std::round(placed.x) + layout.panel.x + padding;
        placed.y = std::round(placed.y) + layout.panel.y + padding;
    }
}
