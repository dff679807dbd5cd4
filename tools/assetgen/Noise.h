// Smooth value noise for the texture painters. Free functions, no state.
// A period of 0 means no wrap; a positive period makes the noise tile after that many lattice cells.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace assetgen {

// Value noise in [0, 1] at point p (lattice units).
float valueNoise(glm::vec2 p, uint32_t seed, glm::ivec2 period = glm::ivec2(0));

// Sum of octaves of value noise, each twice the frequency and half the weight; result in [0, 1].
float fractalNoise(glm::vec2 p, uint32_t seed, int octaves, glm::ivec2 period = glm::ivec2(0));

}  // namespace assetgen
