// The levels that ship with the game, read from the game's levels/ folder: its sets, the first of
// them (levels/station) the one a normal run plays in order. Start-up calls it once, in the game's
// data folder, before the first level is built.
#pragma once

#include "levelfile/LevelDescription.h"
#include "levelfile/LevelSets.h"

#include <string>
#include <vector>

// The shipped sets (discoverLevelSets). The first set or one of its files that does not read is the
// game's own fault, like a missing model: its message is printed and the game ends with the fatal
// status. Unknown keys are named on standard error.
LevelSetDiscovery loadLevelSets();

// `shipped`, as loadLevelSets found them, with the player's sets under `playerLevelsFolder` ("" for
// none) after them; the unknown keys of the player's files are named on standard error.
LevelSetDiscovery withPlayerLevelSets(const LevelSetDiscovery& shipped,
                                      const std::string& playerLevelsFolder);

// The first set's levels in play order.
std::vector<LevelDescription> loadShippedLevels();
