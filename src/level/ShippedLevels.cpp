/*
 * Discovers the shipped level sets in the levels folder and prints their warnings. It insists that
 * the first set found is the station set and that every level in it reads. Otherwise it stops the
 * game with the matching reason. The player's sets are added to a copy of the shipped result, so
 * the shipped discovery is not repeated.
 */
#include "level/ShippedLevels.h"

#include "core/Console.h"

#include <iostream>

namespace {

constexpr char shippedLevelsFolder[] = "levels";

void printWarnings(const LevelSetDiscovery& found) {
    for (const std::string& warning : found.warnings) {
        std::cerr << warning << '\n';
    }
    std::cerr.flush();
}

}  // namespace

LevelSetDiscovery loadLevelSets() {
    LevelSetDiscovery found = discoverLevelSets({shippedLevelsFolder, shippedLevelsFolder}, {});
    printWarnings(found);
    const std::string firstFolder = std::string(shippedLevelsFolder) + "/" + firstSetFolderName;
    // If the first set is missing or not the expected folder, the reason it was skipped is
    // preferred. The generic "no such set folder" message is used only when no skipped entry names
    // it.
    if (found.sets.empty() || found.sets.front().folder != firstFolder) {
        for (const SkippedSet& skipped : found.skipped) {
            if (skipped.folder == firstFolder) {
                fatalError(skipped.reason);
            }
        }
        fatalError(firstFolder + ": no such set folder");
    }
    for (const SetLevel& level : found.sets.front().levels) {
        // A level of the first set that did not read ends the game with that level's own error.
        if (!level.level) {
            fatalError(level.error);
        }
    }
    return found;
}

LevelSetDiscovery withPlayerLevelSets(const LevelSetDiscovery& shipped,
                                      const std::string& playerLevelsFolder) {
    LevelSetDiscovery found = shipped;
    // Clearing the copied warnings keeps the shipped warnings, already printed by loadLevelSets,
    // from being printed a second time.
    found.warnings.clear();
    addLevelSets(found, {playerLevelsFolder, playerLevelsFolder}, false);
    printWarnings(found);
    return found;
}

// The whole discovery runs again on each call, and its warnings are printed again too.
std::vector<LevelDescription> loadShippedLevels() { return loadLevelSets().sets.front().playableLevels(); }
