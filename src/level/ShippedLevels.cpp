#include "level/ShippedLevels.h"

#include "core/Console.h"

#include <iostream>

namespace {

constexpr char shippedLevelsFolder[] = "levels";

}  // namespace

LevelSetDiscovery loadLevelSets(const std::string& playerLevelsFolder) {
    LevelSetDiscovery found = discoverLevelSets({shippedLevelsFolder, shippedLevelsFolder},
                                                {playerLevelsFolder, playerLevelsFolder});
    for (const std::string& warning : found.warnings) {
        std::cerr << warning << '\n';
    }
    std::cerr.flush();
    const std::string firstFolder = std::string(shippedLevelsFolder) + "/" + firstSetFolderName;
    if (found.sets.empty() || found.sets.front().folder != firstFolder) {
        for (const SkippedSet& skipped : found.skipped) {
            if (skipped.folder == firstFolder) {
                fatalError(skipped.reason);
            }
        }
        fatalError(firstFolder + ": no such set folder");
    }
    for (const SetLevel& level : found.sets.front().levels) {
        if (!level.level) {
            fatalError(level.error);
        }
    }
    return found;
}

std::vector<LevelDescription> loadShippedLevels() { return loadLevelSets().sets.front().playableLevels(); }
