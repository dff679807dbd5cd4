#include "IconCatalog.h"

#include "Image.h"
#include "PaintTools.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Distance measure whose level sets are regular octagons with flat sides facing the axes, like
// the corridor's walls: the largest of the projections onto the four face normals.
float octagonRadius(glm::vec2 p) {
    const float diagonal = std::abs(p.x + p.y) * glm::one_over_root_two<float>();
    const float antiDiagonal = std::abs(p.x - p.y) * glm::one_over_root_two<float>();
    return std::max({std::abs(p.x), std::abs(p.y), diagonal, antiDiagonal});
}

// Thin bright line of the given half-width centred on a value.
float line(float value, float centre, float halfWidth) {
    return 1.0f - smoothStep(halfWidth * 0.5f, halfWidth, std::abs(value - centre));
}

glm::vec3 paintIcon(glm::vec2 uv) {
    const glm::vec2 p = (uv - 0.5f) * 2.0f;  // -1..1, y up
    const float radius = octagonRadius(p);
    const glm::vec3 space(0.02f, 0.03f, 0.06f);
    const glm::vec3 metal(0.55f, 0.60f, 0.66f);
    const glm::vec3 exitLight(1.0f, 0.85f, 0.35f);
    if (radius > 0.96f) {
        return space;
    }
    if (radius > 0.80f) {
        // The near bulkhead's rim, lit from below by the flashlight.
        return metal * (0.75f + 0.25f * (0.5f - 0.5f * p.y)) * (1.0f - 0.5f * line(radius, 0.88f, 0.02f));
    }
    // Inside: walls darkening with depth, seams where the sections meet, edges along the corners.
    const float depth = 1.0f - radius / 0.80f;
    glm::vec3 colour = metal * (0.45f * (1.0f - depth) + 0.05f);
    float seams = 0.0f;
    for (float ring : {0.56f, 0.38f, 0.26f}) {
        seams = std::max(seams, line(radius, ring, 0.012f));
    }
    const float angle = std::atan2(p.y, p.x) + glm::pi<float>() / 8.0f;
    const float sector = glm::two_pi<float>() / 8.0f;
    const float toCorner = std::abs(angle - sector * std::round(angle / sector)) * radius;
    seams = std::max(seams, line(toCorner, 0.0f, 0.010f) * smoothStep(0.18f, 0.22f, radius));
    colour = glm::mix(colour, metal * 0.9f, seams);
    // The flashlight's cone on the floor ahead and the lit exit at the far end.
    const float cone = std::exp(-8.0f * glm::dot(p - glm::vec2(0.0f, -0.35f), p - glm::vec2(0.0f, -0.35f)));
    colour += exitLight * 0.35f * cone;
    colour = glm::mix(colour, exitLight, 1.0f - smoothStep(0.16f, 0.19f, radius));
    return colour;
}

}  // namespace

std::vector<int> iconSizesPx() { return {64, 128, 256}; }

bool writeIcons(const std::filesystem::path& iconDir, std::string& error) {
    for (int sizePx : iconSizesPx()) {
        const std::string sizeFolder = std::to_string(sizePx) + "x" + std::to_string(sizePx);
        if (!savePng(iconDir / sizeFolder / "apps" / "org.corvalen.corvalen.png",
                     paintImage(sizePx, sizePx, paintIcon), error)) {
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
