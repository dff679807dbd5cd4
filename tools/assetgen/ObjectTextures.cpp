// Painters of the level's objects: crate, bars, fan blades, air station hull and its tori.
#include "Noise.h"
#include "PaintTools.h"
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Inside the radius, lifts the texel to at least a cap height between 0.8 and 1.0 and shades it by
// the dome profile. Outside the radius boltHeight is 0 and the texel is left untouched.
void addRivet(Texel& texel, glm::vec2 offset, float radius, glm::vec3 color) {
    float rivet = boltHeight(offset, radius);
    if (rivet > 0.0f) {
        texel.height = std::max(texel.height, 0.8f + 0.2f * rivet);
        texel.color = color * (0.7f + 0.5f * rivet);
    }
}

}  // namespace

// A 4 x 4 crate face: steel frame, orange panel, cross braces.
Texel paintCrate(glm::vec2 uv) {
    // Maps uv onto -2..2. inside is the distance inward from the face edge, so the frame is the
    // outer 0.32-wide band.
    glm::vec2 p = uv * 4.0f - 2.0f;
    float inside = -rectDistance(p, glm::vec2(-2.0f), glm::vec2(2.0f));
    float grime = fractalNoise(p * 1.5f, 41u, 4);
    float scratches = valueNoise(glm::vec2(p.x * 25.0f + p.y * 6.0f, p.y * 3.0f), 42u);
    Texel texel;
    constexpr float kFrameWidth = 0.32f;
    if (inside < kFrameWidth) {
        // Distance to the nearer side of the frame band, so both of its edges bevel down.
        float frameCrest = std::min(inside, kFrameWidth - inside);
        texel.height = 0.55f + 0.4f * bevel(frameCrest, 0.08f);
        texel.color = glm::vec3(0.36f, 0.36f, 0.35f) * (0.7f + 0.4f * grime);
        // Eight rivets on a 3x3 grid; the centre is skipped because it lies on the panel, not on
        // the frame.
        for (float cx : {-1.84f, 0.0f, 1.84f}) {
            for (float cy : {-1.84f, 0.0f, 1.84f}) {
                if (cx != 0.0f || cy != 0.0f) {
                    addRivet(texel, p - glm::vec2(cx, cy), 0.09f, glm::vec3(0.45f));
                }
            }
        }
        return texel;
    }
    // Distance to the nearer diagonal; |x - y| scaled by 1/sqrt(2) gives the true perpendicular
    // distance.
    float brace = std::min(std::abs(p.x - p.y), std::abs(p.x + p.y)) * 0.70710678f;
    glm::vec3 orange(0.60f, 0.35f, 0.11f);
    // Darkens the panel just inside the frame, reaching full brightness 0.12 units in.
    float panelShade = glm::mix(0.5f, 1.0f, smoothStep(0.0f, 0.12f, inside - kFrameWidth));
    if (brace < 0.22f) {
        float crest = 0.22f - brace;
        texel.height = 0.45f + 0.4f * bevel(crest, 0.06f);
        texel.color = orange * glm::mix(0.45f, 1.25f, smoothStep(0.0f, 0.05f, crest));
    } else {
        texel.height = 0.3f;
        texel.color = orange * 0.75f * panelShade * glm::mix(0.55f, 1.0f, smoothStep(0.22f, 0.32f, brace));
    }
    texel.color *= 0.7f + 0.45f * grime;
    // Only the top tenth of the stretched noise becomes scratches, which keeps them sparse
    // streaks.
    if (scratches > 0.9f) {
        texel.color = glm::mix(texel.color, glm::vec3(0.45f, 0.44f, 0.42f), 0.35f);
    }
    return texel;
}

// The bar's long faces: u along its 13 units, v across its 2 units. The ends map onto the steel caps.
Texel paintBar(glm::vec2 uv) {
    glm::vec2 p(uv.x * 13.0f, uv.y * 2.0f);
    float edge = std::min(p.y, 2.0f - p.y);
    // Distance to the nearer short end; within 0.6 of an end lies the steel cap.
    float end = std::min(p.x, 13.0f - p.x);
    float grime = fractalNoise(p * 1.2f, 51u, 4);
    Texel texel;
    if (end < 0.6f) {
        texel.height = 0.6f;
        texel.color = glm::vec3(0.4f, 0.41f, 0.43f) * (0.7f + 0.4f * grime);
        // A rivet centred 0.3 in from the end and halfway across the bar.
        addRivet(texel, glm::vec2(std::abs(end - 0.3f), std::abs(p.y - 1.0f)), 0.12f, glm::vec3(0.5f));
    } else {
        float stripe = hazardStripe(p, 0.9f, 0.02f);
        texel.height = 0.5f;
        texel.color = glm::mix(kHazardBlack, kHazardYellow, stripe) * (0.6f + 0.5f * grime);
    }
    // A dark groove within 0.04 either side of the cap border, drawn over both the cap and the
    // stripes.
    float groove = std::abs(end - 0.6f);
    if (groove < 0.04f) {
        texel.height = 0.25f;
        texel.color *= 0.35f;
    }
    // The long edges bevel down over 0.08 units and darken over 0.1 units.
    texel.height *= 0.5f + 0.5f * bevel(edge, 0.08f);
    texel.color *= glm::mix(0.5f, 1.0f, smoothStep(0.0f, 0.1f, edge));
    return texel;
}

// A fan blade: u = (x + 2) / 4 across, v = (y + 20) / 40 along the blade.
Texel paintFanBlade(glm::vec2 uv) {
    glm::vec2 p(uv.x * 4.0f - 2.0f, uv.y * 40.0f - 20.0f);
    float across = std::abs(p.x);
    float along = std::abs(p.y);
    float grime = fractalNoise(glm::vec2(p.x * 1.5f, p.y * 0.4f), 61u, 4);
    Texel texel;
    texel.height = 0.45f;
    texel.color = glm::vec3(0.36f, 0.38f, 0.41f) * (0.7f + 0.4f * grime);
    // Within 2.8 of the blade centre lies the dark hub area; beyond 17.2 the tips carry hazard
    // stripes.
    if (along < 2.8f) {
        texel.color = glm::vec3(0.19f, 0.2f, 0.22f) * (0.8f + 0.3f * grime);
    } else if (along > 17.2f) {
        float stripe = hazardStripe(p, 0.8f, 0.02f);
        texel.color = glm::mix(kHazardBlack, kHazardYellow, stripe) * (0.65f + 0.45f * grime);
    }
    if (across < 0.3f) {
        texel.height = 0.45f + 0.4f * bevel(0.3f - across, 0.08f);
        texel.color *= 1.1f;
    }
    // Seams run across the blade at 8 and 14 units from the centre, on both halves.
    float crossSeam = std::min(std::abs(along - 8.0f), std::abs(along - 14.0f));
    if (crossSeam < 0.05f) {
        texel.height = 0.2f;
        texel.color *= 0.35f;
    }
    // Two rivet rows 1.7 either side of the centreline, with one rivet every 0.8 along the blade.
    addRivet(texel, glm::vec2(std::abs(across - 1.7f), distanceToGrid(p.y, 0.8f)), 0.07f, glm::vec3(0.45f));
    texel.height *= 0.6f + 0.4f * bevel(2.0f - across, 0.06f);
    return texel;
}

// The station column: u = (z + 2) / 4 across its deep faces (its narrow faces use u 0.25..0.75),
// v = y / 10, so the pattern repeats every 10 units up the column.
Texel paintStationHull(glm::vec2 uv) {
    glm::vec2 p(uv.x * 4.0f - 2.0f, uv.y * 10.0f);
    float across = std::abs(p.x);
    // Horizontal seams every 5 units; vent slots fill 1.2 to 3.2 units into each band.
    float seam = distanceToGrid(p.y, 5.0f);
    float grime = fractalNoise(p * 0.9f, 71u, 4);
    Texel texel;
    texel.height = 0.3f + 0.5f * bevel(seam - 0.03f, 0.1f);
    texel.color = glm::vec3(0.3f, 0.32f, 0.35f) * (0.7f + 0.4f * grime);
    texel.color *= glm::mix(0.3f, 1.0f, smoothStep(0.0f, 0.1f, seam));
    // The remainder gives the position within the current 5-unit band.
    float inVentBand = std::fmod(p.y, 5.0f);
    if (inVentBand > 1.2f && inVentBand < 3.2f && across > 0.4f && across < 1.7f) {
        float slot = distanceToGrid(p.y, 0.25f);
        float slotEdge = std::min(across - 0.4f, 1.7f - across);
        if (slot < 0.07f && slotEdge > 0.03f) {
            texel.height = 0.1f;
            texel.color = glm::vec3(0.03f);
        }
    }
    addRivet(texel, glm::vec2(std::abs(across - 1.82f), std::abs(seam - 0.25f)), 0.06f, glm::vec3(0.45f));
    // The light strip is applied last, so it overrides rivets and vents along the centreline.
    if (across < 0.22f) {
        // Light strip in a dark housing.
        float glow = 1.0f - smoothStep(0.04f, 0.12f, across);
        texel.height = 0.35f;
        texel.color = glm::mix(glm::vec3(0.05f, 0.06f, 0.07f), glm::vec3(0.35f, 0.95f, 1.0f), glow);
    }
    return texel;
}

// The torus: u runs a quarter of the way round the ring (mirrored four times), v round the tube
// starting on its outer equator. Glowing inserts of alternating brightness make the spin visible.
Texel paintTorus(glm::vec2 uv) {
    // Eight segments across u, alternately bright and dim; v near 0 or 1 is the outer equator,
    // where the glowing insert sits.
    float segment = uv.x * 8.0f;
    float inSegment = segment - std::floor(segment);
    bool brightSegment = static_cast<int>(segment) % 2 == 0;
    float fromOuter = std::min(uv.y, 1.0f - uv.y);
    Texel texel;
    if (fromOuter < 0.14f) {
        float glow = 1.0f - smoothStep(0.09f, 0.14f, fromOuter);
        glm::vec3 lit = brightSegment ? glm::vec3(0.35f, 0.95f, 1.0f) : glm::vec3(0.15f, 0.5f, 0.6f);
        texel.color = glm::mix(glm::vec3(0.1f), lit, glow);
        texel.height = 0.6f;
    } else {
        float ridge = std::min(std::abs(uv.y - 0.3f), std::abs(uv.y - 0.7f));
        texel.height = ridge < 0.02f ? 0.8f : 0.5f;
        texel.color = glm::vec3(0.22f, 0.23f, 0.26f) * (ridge < 0.02f ? 1.3f : 1.0f);
    }
    // Dark gaps within 0.05 either side of each segment border, drawn over the inserts.
    float gap = std::min(inSegment, 1.0f - inSegment);
    if (gap < 0.05f) {
        texel.height = 0.2f;
        texel.color *= 0.3f;
    }
    return texel;
}

}  // namespace assetgen
