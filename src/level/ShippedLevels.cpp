#include "level/ShippedLevels.h"

#include "core/Console.h"
#include "core/RunClock.h"
#include "levelfile/LevelFile.h"

#include <iostream>
#include <iterator>

namespace {

const char* const shippedLevelFiles[] = {"levels/level1.toml", "levels/level2.toml"};
static_assert(std::size(shippedLevelFiles) == runLevelCount, "the run times each shipped level");

}  // namespace

std::vector<LevelDescription> loadShippedLevels() {
    std::vector<LevelDescription> levels;
    for (const char* path : shippedLevelFiles) {
        LevelFileReading reading = readLevelFile(path);
        printLevelFileWarnings(reading, std::cerr);
        if (!reading.level) {
            fatalError(reading.error);
        }
        levels.push_back(std::move(*reading.level));
    }
    return levels;
}
