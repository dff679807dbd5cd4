// Finds this run's game files and reads its settings, once, first thing in the program's entry.
// From a game folder it is exactly loadSettings(); installed, it moves the working directory to
// the shipped game files and reads the player's own settings file, never writing under the prefix.
#pragma once

#include "core/FileLocations.h"

#include <ostream>

// Decides the layout from /proc/self/exe and the environment, then loads `settings`.
// Returns false only when no settings file at all could be read.
bool loadStartupSettings(std::ostream& warnings);

// The installed case: the player's file is created from the shipped one when missing, then read.
// When it can be neither read nor created, one line on `warnings` says why and the shipped file
// is read instead. Returns false when even that fails.
bool loadInstalledSettings(const FileLocations& locations, std::ostream& warnings);
