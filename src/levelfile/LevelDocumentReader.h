// Reads a parsed level file's top-level table into a LevelDescription: the format first (a newer one
// is refused before anything else is looked at), then who made the level, its modules and its
// places. Used by readLevelText; refuses through LevelValues.
#pragma once

#include "levelfile/LevelDescription.h"
#include "levelfile/LevelValues.h"

#include <toml++/toml.h>

LevelDescription readLevelDocument(const toml::table& root, LevelValues& values);
