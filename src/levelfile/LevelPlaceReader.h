// Reads one [[place]] table of a level file into a LevelPlacement: a prototype copy or a loose
// object, the module and section it goes into, where in the section's frame and how it is turned.
// Used by the reader while it reads a file; refuses through LevelValues.
#pragma once

#include "levelfile/LevelDescription.h"
#include "levelfile/LevelValues.h"

#include <toml++/toml.h>

// `modules` is the level's module count, the highest module a place may name.
LevelPlacement readPlace(const toml::table& place, int modules, LevelValues& values);
