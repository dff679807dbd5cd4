// A fingerprint of a level as the game plays it: its modules and parsed placements, and the version
// of the game's rules for building a level from them. A ghost keeps it, so a ghost recorded on a
// level that has changed since is known; a comment, a name or a reordering of the file's keys leaves
// it as it was. A plain function; any thread.
#pragma once

#include "levelfile/LevelDescription.h"

#include <cstdint>

// Raised whenever the game builds the same placements into another level (a moved door, a
// different fan), so the ghosts recorded before no longer fit.
constexpr uint32_t levelRulesVersion = 1;

uint64_t levelPlayHash(const LevelDescription& level);
