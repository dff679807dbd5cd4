/*
 * Value noise on an integer lattice. valueNoise blends the four surrounding lattice values with a
 * smoothed bilinear mix, and fractalNoise sums octaves of it, doubling frequency and tiling period
 * together.
 */
#include "Noise.h"

#include "Random.h"

#include <cmath>

namespace assetgen {

namespace {

int wrapLattice(int value, int period) {
    if (period <= 0) {
        return value;
    }
    // C++ % keeps the sign of the dividend, so negative results are shifted up into range: -1 with
    // period 4 gives -1, which becomes 3.
    int wrapped = value % period;
    return wrapped < 0 ? wrapped + period : wrapped;
}

// Cubic easing with zero slope at 0 and 1, so the noise has no visible creases at cell borders.
float fade(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float valueNoise(glm::vec2 p, uint32_t seed, glm::ivec2 period) {
    float cellX = std::floor(p.x);
    float cellY = std::floor(p.y);
    int x0 = static_cast<int>(cellX);
    int y0 = static_cast<int>(cellY);
    float fx = fade(p.x - cellX);
    float fy = fade(p.y - cellY);
    int xa = wrapLattice(x0, period.x);
    int xb = wrapLattice(x0 + 1, period.x);
    int ya = wrapLattice(y0, period.y);
    int yb = wrapLattice(y0 + 1, period.y);
    float bottom = glm::mix(latticeValue(xa, ya, seed), latticeValue(xb, ya, seed), fx);
    float top = glm::mix(latticeValue(xa, yb, seed), latticeValue(xb, yb, seed), fx);
    return glm::mix(bottom, top, fy);
}

float fractalNoise(glm::vec2 p, uint32_t seed, int octaves, glm::ivec2 period) {
    float sum = 0.0f;
    float weight = 0.5f;
    float weightSum = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * valueNoise(p, seed + static_cast<uint32_t>(octave) * 101u, period);
        weightSum += weight;
        p *= 2.0f;
        // Doubling the period along with p keeps every octave tiling over the same span as the
        // first.
        period *= 2;
        weight *= 0.5f;
    }
    // Dividing by the total weight renormalises the sum; e.g. three octaves weigh 0.5, 0.25 and
    // 0.125, which total 0.875.
    return sum / weightSum;
}

}  // namespace assetgen
