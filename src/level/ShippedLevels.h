// The levels that ship with the game, read from the game's levels/ folder in the order a run
// plays them. Start-up calls it once, in the game's data folder, before the first level is built.
#pragma once

#include "levelfile/LevelDescription.h"

#include <vector>

// A shipped file that does not read is the game's own fault, like a missing model: its message is
// printed and the game ends with the fatal status. Unknown keys are named on standard error.
std::vector<LevelDescription> loadShippedLevels();
