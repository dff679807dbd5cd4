// Where the game's read-only files, the player's settings and the player's data folder are, decided
// once at start-up from where the executable sits and the environment. Pure functions: the caller
// says what the file system and the environment hold, so every case can be tested without either.
#pragma once

#include <functional>
#include <optional>
#include <string>

enum class FileLayout {
    GameFolder,  // the executable sits in a game folder: everything relative to the working directory
    Installed,   // the game files are under <prefix>/share/games/corvalen or <prefix>/share/corvalen,
                 // the settings are the player's own
};

struct FileLocations {
    FileLayout layout = FileLayout::GameFolder;
    std::string dataFolder;  // absolute when installed; empty for a game folder (the working directory)
    std::string
        settingsPath;  // "settings.conf" for a game folder; empty when the player has no config folder
    std::string defaultSettingsPath;  // the shipped settings.conf when installed, empty otherwise
    // The translations' catalogues: "locale" in a game folder, <prefix>/share/locale when installed,
    // where the system's programs keep theirs.
    std::string localeFolder = "locale";
};

struct LocationInputs {
    std::string executablePath;  // absolute, symbolic links resolved; empty when unknown
    std::function<bool(const std::string& path)> isFolder;
    std::optional<std::string> xdgConfigHome;  // unset variables are nullopt
    std::optional<std::string> home;
};

// Installed when <executable's folder>/../share/games/corvalen (Debian's place for a game's files)
// or, failing that, ../share/corvalen is a folder; a game folder otherwise.
// The player's settings are $XDG_CONFIG_HOME/corvalen/settings.conf, or ~/.config/... when that
// variable is unset, empty or relative (the XDG rules ignore relative paths).
FileLocations locateFiles(const LocationInputs& inputs);

// Where the game keeps what it makes for the player (best times, screenshots):
// $XDG_DATA_HOME/corvalen, or ~/.local/share/corvalen when that variable is unset, empty or
// relative; "" when neither names an absolute folder. Whether the folder exists is not asked.
std::string playerDataFolder(const std::optional<std::string>& xdgDataHome,
                             const std::optional<std::string>& home);
