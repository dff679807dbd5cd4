/*
 * Shape helpers for the texture painters, each a pure function of its arguments, plus a 5x7 bitmap
 * font read from a static table of character rows.
 */
#include "PaintTools.h"

#include <array>
#include <cmath>
#include <map>

namespace assetgen {

const glm::vec3 kHazardYellow(0.86f, 0.66f, 0.08f);
const glm::vec3 kHazardBlack(0.05f, 0.05f, 0.05f);

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

using Glyph = std::array<const char*, kGlyphHeight>;

// Rows from the top; '#' is ink.
const std::map<char, Glyph>& glyphs() {
    // Built once on first use; characters not in the table render blank.
    static const std::map<char, Glyph> table = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
    };
    return table;
}

}  // namespace

float rectDistance(glm::vec2 p, glm::vec2 low, glm::vec2 high) {
    glm::vec2 centre = 0.5f * (low + high);
    glm::vec2 half = 0.5f * (high - low);
    glm::vec2 d = glm::abs(p - centre) - half;
    // Outside, the length of the positive part is the Euclidean distance to the nearest edge or
    // corner; inside, the larger negative component is the distance to the nearest side. E.g. for
    // the box -1..1, the point (2,2) gives sqrt 2 and (0,0.5) gives -0.5.
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float boltHeight(glm::vec2 d, float radius) {
    float r = glm::length(d) / radius;
    // A hemisphere profile: 1 at the centre, falling to 0 at the radius and staying 0 beyond it.
    return r >= 1.0f ? 0.0f : std::sqrt(1.0f - r * r);
}

float distanceToGrid(float x, float spacing) {
    float t = x / spacing;
    return std::abs(t - std::round(t)) * spacing;
}

float hazardStripe(glm::vec2 p, float period, float edgeWidth) {
    float phase = (p.x + p.y) / period;
    float f = phase - std::floor(phase);
    // Distance from f to the nearest colour change (at 0, 0.5 or 1 of the period), converted back
    // into p units. Exactly at a change the blend is 0, so the stripe value is 0.5.
    float distanceToEdge = std::min(std::abs(f - 0.5f), std::min(f, 1.0f - f)) * period;
    float yellow = f < 0.5f ? 1.0f : 0.0f;
    float blend = smoothStep(0.0f, edgeWidth, distanceToEdge);
    return glm::mix(0.5f, yellow, blend);
}

float pixelText(const std::string& text, glm::vec2 p, glm::vec2 origin, float cellSize) {
    glm::vec2 local = (p - origin) / cellSize;
    if (local.x < 0.0f || local.y < 0.0f || local.y >= kGlyphHeight) {
        return 0.0f;
    }
    int column = static_cast<int>(local.x);
    // Font rows are stored from the top while local y grows upward, so the row is flipped.
    int rowFromTop = kGlyphHeight - 1 - static_cast<int>(local.y);
    size_t glyphIndex = static_cast<size_t>(column / (kGlyphWidth + 1));
    // Each glyph takes six columns, five of ink and one blank spacer; the spacer column always
    // reads as blank.
    int glyphColumn = column % (kGlyphWidth + 1);
    if (glyphIndex >= text.size() || glyphColumn == kGlyphWidth) {
        return 0.0f;
    }
    auto found = glyphs().find(text[glyphIndex]);
    if (found == glyphs().end()) {
        return 0.0f;
    }
    return found->second[static_cast<size_t>(rowFromTop)][glyphColumn] == '#' ? 1.0f : 0.0f;
}

int pixelTextWidthCells(const std::string& text) {
    // The spacer after the last glyph is not counted, so "AB" is 11 cells wide.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1;
}

}  // namespace assetgen
