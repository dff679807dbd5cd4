// Synthesises the game's sounds as mono sample data at kSampleRateHz. Pure functions with fixed
// seeds; called by the sound catalogue.
#pragma once

#include <vector>

namespace assetgen {

constexpr int kSampleRateHz = 44100;

// Low station hum with ventilation hiss; loops seamlessly (every component repeats within it).
std::vector<float> synthesizeAmbientLoop(float seconds);
// Door: a clunk, a motor sliding the panel, a heavier clunk when it stops.
std::vector<float> synthesizeDoorSlide(float seconds);
// Flashlight switch: press and release clicks.
std::vector<float> synthesizeFlashlightClick(float seconds);

}  // namespace assetgen
