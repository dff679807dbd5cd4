// The game's sound files: which sound goes into which file and how long it lasts.
// Used by the generator and the self-check.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct SoundRecipe {
    std::string file;  // relative to the game folder
    float seconds;
    float quality;  // Vorbis VBR quality
    std::function<std::vector<float>(float seconds)> synthesize;
};

std::vector<SoundRecipe> soundCatalog();

bool writeSounds(const std::filesystem::path& gameDir, std::string& error);

// Decodes every sound file and checks rate, channels and length; returns the problems found.
std::vector<std::string> checkSounds(const std::filesystem::path& gameDir);

}  // namespace assetgen
