#include "level/ShippedLevels.h"

#include "core/Console.h"
#include "levelfile/LevelFile.h"

#include <iostream>

namespace {

const char* const shippedLevelFiles[] = {"levels/level1.toml", "levels/level2.toml"};

}  // namespace

std::vector<LevelDescription> loadShippedLevels() {
    std::vector<LevelDescription> levels;
    for (const char* path : shippedLevelFiles) {
        LevelFileReading reading = readLevelFile(path);
        for (const std::string& warning : reading.warnings) {
            std::cerr << warning << std::endl;
        }
        if (!reading.level) {
            fatalError(reading.error);
        }
        levels.push_back(std::move(*reading.level));
    }
    return levels;
}
