// Finds this run's game files, reads its settings and records where changed ones are saved, once,
// first thing in the program's entry. From a game folder it reads settings.conf from the working directory,
// its refused bindings said on the warnings stream like everything else here; installed, it
// moves the working directory to the shipped game files and reads the player's own settings file,
// never writing under the prefix. It also names the player's data folder from the environment, which
// any thread may ask for.
#pragma once

#include "core/FileLocations.h"

#include <ostream>
#include <string>

// playerDataFolder (core/FileLocations.h) for this process's XDG_DATA_HOME and HOME.
std::string playerDataFolderFromEnvironment();

// Decides the layout from /proc/self/exe and the environment, then loads `settings`.
// Returns false only when no settings file at all could be read.
bool loadStartupSettings(std::ostream& warnings);

// The same with the executable's place and the environment given.
bool loadStartupSettings(const LocationInputs& inputs, std::ostream& warnings);

// Where settings changed in the game are saved, as the last loadStartupSettings decided it:
// "settings.conf" for a game folder; the player's own file when installed, also when it could not be
// made at start-up (saving tries again); "" when the player has no config folder at all.
const std::string& settingsSavePath();

// The layout the last loadStartupSettings found; a game folder before any.
FileLayout startupLayout();

// Where the catalogues of that layout are, for startTranslations (core/Translation.h).
const std::string& startupLocaleFolder();

// The installed case: the player's file is created from the shipped one when missing, then read.
// When it can be neither read nor created, one line on `warnings` says why and the shipped file
// is read instead. Returns false when even that fails.
bool loadInstalledSettings(const FileLocations& locations, std::ostream& warnings);
