// Small shape and colour helpers shared by the texture painters: seams, bevels, bolts,
// hazard stripes and a pixel font. Pure functions of their arguments.
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace assetgen {

inline float smoothStep(float edge0, float edge1, float x) {
    float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance from p to the rectangle [low, high]; negative inside.
float rectDistance(glm::vec2 p, glm::vec2 low, glm::vec2 high);

// Relief of a plate edge: 0 at the boundary (distance 0) rising smoothly to 1 at bevelWidth inside.
inline float bevel(float insideDistance, float bevelWidth) {
    return smoothStep(0.0f, bevelWidth, insideDistance);
}

// Height of a round bolt head of the given radius at offset d from its centre (0 outside).
float boltHeight(glm::vec2 d, float radius);

// Distance to the nearest multiple of spacing.
float distanceToGrid(float x, float spacing);

// Diagonal yellow and black stripes; period in the same units as p. Returns 1 on yellow, 0 on black,
// with soft edges of the given width.
float hazardStripe(glm::vec2 p, float period, float edgeWidth);

extern const glm::vec3 kHazardYellow;
extern const glm::vec3 kHazardBlack;

// Coverage of a 5x7 pixel-font text at p. The text starts at origin (its lower-left corner),
// each font pixel is cellSize wide; letters are spaced one empty column apart. Unknown characters
// are blank. Returns 0 or 1.
float pixelText(const std::string& text, glm::vec2 p, glm::vec2 origin, float cellSize);

// Width of a text in font cells (for centring).
int pixelTextWidthCells(const std::string& text);

}  // namespace assetgen
