// Painters of the corridor architecture: wall panels, bulkhead and door.
#include "LevelGeometry.h"
#include "Noise.h"
#include "PaintTools.h"
#include "Painters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

// A bolt or rivet raised over the surface around it.
void addBolt(Texel& texel, glm::vec2 offset, float radius, glm::vec3 color) {
    // Only a positive boltHeight changes the texel: height never drops below the surface's own,
    // and colour is replaced outright.
    float bolt = boltHeight(offset, radius);
    if (bolt > 0.0f) {
        texel.height = std::max(texel.height, 0.8f + 0.2f * bolt);
        texel.color = color * (0.7f + 0.5f * bolt);
    }
}

// Distance from x to the closest listed value; with no values it returns 1e9, read as far from
// every seam.
float nearest(float x, const float* values, size_t count) {
    float best = 1e9f;
    for (size_t i = 0; i < count; ++i) {
        best = std::min(best, std::abs(x - values[i]));
    }
    return best;
}

}  // namespace

// One face of the octagonal tube, u across the face, v along 10 units of corridor.
Texel paintCorridorPanel(glm::vec2 uv) {
    const float width = 2.0f * level::kWallHalfWidth;
    // Converts to world units: u spans the face width 2·kWallHalfWidth, v spans kPanelTileLength
    // along the corridor.
    glm::vec2 p(uv.x * width, uv.y * level::kPanelTileLength);
    float edge = std::min(p.x, width - p.x);
    float grime = fractalNoise(p * 0.6f, 11u, 4);
    float streaks = valueNoise(glm::vec2(p.x * 30.0f, p.y * 1.5f), 12u);
    constexpr float kStripWidth = 1.25f;
    Texel texel;
    // Within 1.25 units of either long edge lies a conduit strip; it returns early, so strips
    // carry no seams or rivets.
    if (edge < kStripWidth) {
        // Ribbed conduit strips along the corners of the tube.
        float rib = 0.5f + 0.5f * std::cos(p.y * kTwoPi / 0.5f);
        // Distance to the strip's nearer border, so both borders get the bevel and the darkening.
        float stripEdge = std::min(edge, kStripWidth - edge);
        texel.height = 0.2f + 0.25f * rib * bevel(stripEdge - 0.05f, 0.12f);
        texel.color = glm::vec3(0.15f, 0.16f, 0.18f) * (0.75f + 0.35f * rib) * (0.8f + 0.3f * grime);
        texel.color *= glm::mix(0.35f, 1.0f, smoothStep(0.0f, 0.08f, stripEdge));
        return texel;
    }
    float seamZ = distanceToGrid(p.y, 5.0f);
    // Taking the smaller distance lets the plate bevel and darken both towards the strip and
    // towards the cross seams every 5 units.
    float inside = std::min(edge - kStripWidth, seamZ);
    texel.height = 0.3f + 0.6f * bevel(inside - 0.04f, 0.1f);
    texel.color = glm::vec3(0.30f, 0.32f, 0.35f) * (0.88f + 0.15f * streaks) * (0.7f + 0.45f * grime);
    texel.color *= glm::mix(0.25f, 1.0f, smoothStep(0.0f, 0.14f, inside));
    const glm::vec3 rivet(0.34f, 0.35f, 0.37f);
    // Rivets run 0.22 units in from the strip border, spaced 0.8 apart along the corridor.
    float alongStrip = std::abs(edge - (kStripWidth + 0.22f));
    addBolt(texel, glm::vec2(alongStrip, distanceToGrid(p.y - 0.4f, 0.8f)), 0.07f, rivet);
    // A second row runs across the face, 0.22 units off each cross seam, spaced 0.8 apart from the
    // face's centre line.
    addBolt(texel, glm::vec2(distanceToGrid(p.x - 0.5f * width, 0.8f), std::abs(seamZ - 0.22f)), 0.07f,
            rivet);
    return texel;
}

// The 20 x 20 front of a separation (u = (x + 10) / 20, v = (y + 10) / 20) with the tunnel
// opening at the bottom; the tunnel's own walls map onto the plain plates above it.
Texel paintBulkhead(glm::vec2 uv) {
    // Maps uv into the separation's own coordinates: uv (0.5, 0.5) becomes (0, 0), the range is
    // -10 to 10.
    glm::vec2 p = uv * 20.0f - 10.0f;
    static const float seamsX[] = {-7.2f, -2.6f, 2.6f, 7.2f};
    static const float seamsY[] = {-4.8f, 1.2f, 6.6f};
    float seamX = nearest(p.x, seamsX, 4);
    float seamY = nearest(p.y, seamsY, 3);
    float seam = std::min(seamX, seamY);
    float grime = fractalNoise(p * 0.5f, 21u, 5);
    // 0 at the bottom edge rising to 1 at y = -5, darkening the lowest quarter down to 70%.
    float lowDirt = smoothStep(-10.0f, -5.0f, p.y);
    Texel texel;
    texel.height = 0.3f + 0.6f * bevel(seam - 0.04f, 0.14f);
    texel.color = glm::vec3(0.25f, 0.26f, 0.285f) * (0.65f + 0.5f * grime) * (0.7f + 0.3f * lowDirt);
    texel.color *= glm::mix(0.2f, 1.0f, smoothStep(0.0f, 0.16f, seam));

    const glm::vec3 boltColor(0.33f, 0.33f, 0.34f);
    // A large bolt only where a vertical and a horizontal seam cross, since both distances must be
    // small.
    addBolt(texel, glm::vec2(seamX, seamY), 0.2f, boltColor);
    // Small bolts 0.3 units beside each vertical seam, one per unit of height; the next line does
    // the same along horizontal seams.
    addBolt(texel, glm::vec2(std::abs(seamX - 0.3f), distanceToGrid(p.y, 1.0f)), 0.07f, boltColor);
    addBolt(texel, glm::vec2(distanceToGrid(p.x, 1.0f), std::abs(seamY - 0.3f)), 0.07f, boltColor);

    // Pressure hatch emblem above the tunnel.
    const glm::vec2 emblemCentre(0.0f, 3.9f);
    glm::vec2 fromEmblem = p - emblemCentre;
    float radius = glm::length(fromEmblem);
    // Inside radius 2.95 the emblem replaces the plates: a raised ring from 2.35 to 2.95 and a
    // dark disc with spokes within it.
    if (radius < 2.95f) {
        float ring = std::min(radius - 2.35f, 2.95f - radius);
        if (ring > 0.0f) {
            texel.height = 0.45f + 0.5f * bevel(ring, 0.12f);
            texel.color = glm::vec3(0.33f, 0.34f, 0.36f) * (0.75f + 0.35f * grime);
        } else {
            float angle = std::atan2(fromEmblem.y, fromEmblem.x);
            // Zero along the x and y axes through the centre, giving four spokes; the centre
            // within 0.5 stays dark.
            float spoke = std::abs(std::sin(2.0f * angle)) * radius;
            bool onSpoke = spoke < 0.25f && radius > 0.5f;
            texel.height = onSpoke ? 0.6f : 0.15f;
            texel.color = onSpoke ? glm::vec3(0.3f, 0.31f, 0.33f) : glm::vec3(0.1f, 0.11f, 0.12f);
            texel.color *= 0.8f + 0.3f * grime;
        }
        for (int i = 0; i < 8; ++i) {
            // Eight bolts on the ring's middle radius 2.65, turned by 0.39 rad so none sits on a
            // spoke's line.
            float a = static_cast<float>(i) * kTwoPi / 8.0f + 0.39f;
            addBolt(texel, fromEmblem - 2.65f * glm::vec2(std::cos(a), std::sin(a)), 0.12f, boltColor);
        }
    }

    // Hazard frame around the tunnel opening.
    const glm::vec2 frameLow(-2.3f, -10.0f), frameHigh(2.3f, -5.25f);
    // The frame spans x from -2.3 to 2.3 and y from -10 up to -5.25; rectDistance is negative
    // inside it.
    float outside = rectDistance(p, frameLow, frameHigh);
    if (outside < 0.0f) {
        float stripe = hazardStripe(p, 0.55f, 0.02f);
        texel.height = 0.5f + 0.3f * bevel(-outside, 0.08f);
        texel.color = glm::mix(kHazardBlack, kHazardYellow, stripe) * (0.6f + 0.5f * grime);
    }

    // Stencilled sign over the frame.
    const std::string sign = "AIRLOCK";
    const float cell = 0.12f;
    // Centres the text on x = 0: the origin sits half the text's width in cells, times the cell
    // size, left of centre.
    glm::vec2 signOrigin(-0.5f * cell * pixelTextWidthCells(sign), -4.55f);
    if (pixelText(sign, p, signOrigin, cell) > 0.0f) {
        // Noise decides how much paint shows at each texel, giving a worn, patchy stencil.
        float wear = smoothStep(0.25f, 0.6f, valueNoise(p * 9.0f, 23u));
        texel.color = glm::mix(texel.color, glm::vec3(0.75f, 0.74f, 0.68f), 0.85f * wear);
    }
    return texel;
}

// The door panel: u = (x + 1) / 2, v = (y + 2) / 4 over the 2 x 4 panel.
Texel paintDoor(glm::vec2 uv) {
    // Door coordinates: x from -1 to 1, y from -2 to 2.
    glm::vec2 p(uv.x * 2.0f - 1.0f, uv.y * 4.0f - 2.0f);
    float inside = -rectDistance(p, glm::vec2(-1.0f, -2.0f), glm::vec2(1.0f, 2.0f));
    float grime = fractalNoise(p * 2.0f, 31u, 4);
    Texel texel;
    texel.height = 0.3f + 0.4f * bevel(inside, 0.06f);
    texel.color = glm::vec3(0.22f, 0.23f, 0.25f) * (0.8f + 0.3f * grime);
    // A 0.1-wide rim round the door keeps the darker frame colour and skips all detail.
    if (inside < 0.1f) {
        return texel;
    }
    texel.color = glm::vec3(0.34f, 0.36f, 0.39f) * (0.75f + 0.4f * grime);
    texel.height = 0.55f;

    // Inside either hazard band the stripes replace everything and return early, so no panels or
    // bolts are drawn there.
    bool lowerBand = p.y > -1.9f && p.y < -1.25f;
    bool upperBand = p.y > 0.95f && p.y < 1.4f;
    if (lowerBand || upperBand) {
        float stripe = hazardStripe(p, 0.35f, 0.015f);
        texel.color = glm::mix(kHazardBlack, kHazardYellow, stripe) * (0.65f + 0.45f * grime);
        texel.height = 0.65f;
        return texel;
    }
    // Two panels of 0.8 × 1.94, from x -0.86 to -0.06 and 0.06 to 0.86, both between the hazard
    // bands in y.
    const std::array<glm::vec2, 2> panelLows = {glm::vec2(-0.86f, -1.12f), glm::vec2(0.06f, -1.12f)};
    for (glm::vec2 low : panelLows) {
        glm::vec2 high = low + glm::vec2(0.8f, 1.94f);
        float panelInside = -rectDistance(p, low, high);
        // Includes a 0.02 margin outside each panel, where the colour is darkened to 45% to
        // outline it.
        if (panelInside > -0.02f) {
            texel.height = 0.55f + 0.35f * bevel(panelInside, 0.05f);
            texel.color *= glm::mix(0.45f, 1.1f, smoothStep(-0.02f, 0.03f, panelInside));
        }
        // One bolt 0.08 in from each corner of each panel.
        for (float cx : {low.x + 0.08f, high.x - 0.08f}) {
            for (float cy : {low.y + 0.08f, high.y - 0.08f}) {
                addBolt(texel, p - glm::vec2(cx, cy), 0.035f, glm::vec3(0.4f));
            }
        }
    }
    // Seam where the two halves meet.
    if (std::abs(p.x) < 0.025f) {
        texel.height = 0.2f;
        texel.color *= 0.3f;
    }
    return texel;
}

}  // namespace assetgen
