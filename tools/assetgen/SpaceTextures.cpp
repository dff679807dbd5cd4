// Painters of what is seen through and on glass: the window pane, the starfield and the
// station's display frames.
#include "Noise.h"
#include "PaintTools.h"
#include "Painters.h"
#include "Random.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

glm::vec3 paintGlass(glm::vec2 uv) {
    glm::vec3 tint(0.55f, 0.72f, 0.85f);
    float smudge = fractalNoise(glm::vec2(uv.x * 4.0f + uv.y * 2.0f, uv.y * 10.0f), 81u, 4);
    float highlight = 1.0f - smoothStep(0.0f, 0.12f, std::abs(uv.x + uv.y - 0.7f));
    glm::vec3 color = tint * (0.85f + 0.2f * smudge) + glm::vec3(0.15f) * highlight;
    float border = std::min(std::min(uv.x, 1.0f - uv.x), std::min(uv.y, 1.0f - uv.y));
    return glm::mix(glm::vec3(0.08f), color, smoothStep(0.01f, 0.025f, border));
}

// Screen of the air station: oxygen bar filling up over the loop, a scrolling wave and a blinking
// light. Frame n of frameCount; the last frame leads seamlessly into the first.
glm::vec3 paintDisplayFrame(glm::vec2 uv, int frame, int frameCount) {
    glm::vec2 p = uv * 2.0f - 1.0f;
    float bezel = std::max(std::abs(p.x), std::abs(p.y));
    if (bezel > 0.9f) {
        float shade = 0.5f + 0.5f * smoothStep(0.9f, 1.0f, bezel);
        return glm::vec3(0.13f, 0.14f, 0.15f) * (0.7f + 0.5f * (1.0f - shade));
    }
    float loop = static_cast<float>(frame) / static_cast<float>(frameCount);
    float scanline = (static_cast<int>(uv.y * 64.0f) % 2 == 0) ? 1.0f : 0.8f;
    glm::vec3 color = glm::vec3(0.015f, 0.05f, 0.045f);
    const glm::vec3 green(0.35f, 1.0f, 0.55f);
    const glm::vec3 cyan(0.3f, 0.85f, 1.0f);

    // Faint grid.
    if (distanceToGrid(p.x, 0.25f) < 0.008f || distanceToGrid(p.y, 0.25f) < 0.008f) {
        color += glm::vec3(0.02f, 0.07f, 0.05f);
    }
    color += green * pixelText("O2", p, glm::vec2(-0.8f, 0.48f), 0.05f);
    bool lightOn = frame < frameCount / 2;
    float light = 1.0f - smoothStep(0.05f, 0.08f, glm::length(p - glm::vec2(0.7f, 0.64f)));
    color = glm::mix(color, lightOn ? glm::vec3(1.0f, 0.55f, 0.15f) : glm::vec3(0.2f, 0.1f, 0.05f), light);

    // Oxygen bar: outline and a fill that grows through the loop.
    float barOutside = rectDistance(p, glm::vec2(-0.78f, 0.1f), glm::vec2(0.78f, 0.32f));
    if (std::abs(barOutside) < 0.012f) {
        color = cyan * 0.7f;
    } else if (barOutside < 0.0f) {
        float fill = -0.74f + 1.48f * (0.35f + 0.6f * static_cast<float>(frame) / (frameCount - 1));
        if (p.x < fill && barOutside < -0.03f) {
            color = cyan * (0.75f + 0.25f * (p.x + 0.74f) / 1.48f);
        }
    }

    // Scrolling wave, one sixth of a period per frame at six frames.
    float wave = -0.42f + 0.2f * std::sin(kTwoPi * (0.75f * (p.x + 1.0f) - loop));
    float waveDistance = std::abs(p.y - wave);
    color += green * std::exp(-(waveDistance * waveDistance) / (0.025f * 0.025f));
    return color * scanline;
}

// Black sky with faint nebulae and a few thousand stars, mostly dim.
Image paintStarfield(int sizePx) {
    Image sky = paintImage(sizePx, sizePx, [](glm::vec2 uv) {
        float cloud = fractalNoise(uv * 5.0f, 91u, 6, glm::ivec2(5));
        float veil = fractalNoise(uv * 3.0f + 7.0f, 92u, 5, glm::ivec2(3));
        glm::vec3 color(0.004f, 0.005f, 0.012f);
        color += glm::vec3(0.18f, 0.06f, 0.22f) * std::pow(cloud, 3.0f);
        color += glm::vec3(0.03f, 0.09f, 0.18f) * std::pow(veil, 4.0f);
        return color;
    });
    Random random(0x5EEDu);
    const int starCount = sizePx * sizePx / 500;
    for (int i = 0; i < starCount; ++i) {
        float x = random.uniform(0.0f, static_cast<float>(sizePx));
        float y = random.uniform(0.0f, static_cast<float>(sizePx));
        float brightness = 0.08f + 0.92f * std::pow(random.uniform(), 7.0f);
        float temperature = random.uniform();
        glm::vec3 tint = temperature < 0.3f   ? glm::vec3(0.7f, 0.8f, 1.0f)
                         : temperature < 0.8f ? glm::vec3(1.0f)
                                              : glm::vec3(1.0f, 0.85f, 0.6f);
        float sigma = 0.45f + 1.1f * brightness * sizePx / 1024.0f;
        int reach = static_cast<int>(std::ceil(4.0f * sigma));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                int px = static_cast<int>(x) + dx;
                int py = static_cast<int>(y) + dy;
                if (px < 0 || py < 0 || px >= sizePx || py >= sizePx) {
                    continue;
                }
                float ox = static_cast<float>(px) + 0.5f - x;
                float oy = static_cast<float>(py) + 0.5f - y;
                float falloff = std::exp(-(ox * ox + oy * oy) / (2.0f * sigma * sigma));
                sky.at(px, py) += tint * brightness * falloff;
            }
        }
    }
    return sky;
}

}  // namespace assetgen
