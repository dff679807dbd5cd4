/*
 * Decides where the game's files live from the executable's absolute path and a caller-supplied
 * folder test. The config and data folders follow the XDG base-folder rule. locateFiles starts
 * from the game-folder answer and switches to Installed only once a data folder is found. Any
 * earlier return therefore leaves settings.conf in the working directory and every other field at
 * its game-folder default.
 */
#include "core/FileLocations.h"

#include <filesystem>

namespace {

bool isAbsolute(const std::optional<std::string>& path) {
    // Only a leading '/' counts; unset or empty values are never absolute.
    return path && !path->empty() && path->front() == '/';
}

// The XDG rule for a base folder: the variable when it names an absolute folder, otherwise the
// default under the home folder; "" when neither is absolute.
std::string xdgBaseFolder(const std::optional<std::string>& variable, const std::optional<std::string>& home,
                          const char* underHome) {
    if (isAbsolute(variable)) {
        return *variable;
    }
    if (isAbsolute(home)) {
        return (std::filesystem::path(*home) / underHome).string();
    }
    return "";
}

}  // namespace

FileLocations locateFiles(const LocationInputs& inputs) {
    FileLocations locations;
    locations.settingsPath = "settings.conf";
    // Without an absolute executable path no share folder can be derived.
    if (inputs.executablePath.empty() || inputs.executablePath.front() != '/') {
        return locations;
    }
    const std::filesystem::path binFolder = std::filesystem::path(inputs.executablePath).parent_path();
    // lexically_normal removes "bin/.." without touching the file system, so "/usr/bin/game" gives
    // "/usr/share".
    const std::filesystem::path shareFolder = (binFolder.parent_path() / "share").lexically_normal();
    // Debian keeps a game's files under share/games; a plain install under share.
    std::string dataFolder;
    for (const std::filesystem::path& candidate :
         {shareFolder / "games" / "corvalen", shareFolder / "corvalen"}) {
        // The first candidate that is a folder wins.
        if (inputs.isFolder(candidate.string())) {
            dataFolder = candidate.string();
            break;
        }
    }
    if (dataFolder.empty()) {
        return locations;
    }
    locations.layout = FileLayout::Installed;
    locations.dataFolder = dataFolder;
    locations.defaultSettingsPath = dataFolder + "/settings.conf";
    locations.localeFolder = (shareFolder / "locale").string();
    const std::string configFolder = xdgBaseFolder(inputs.xdgConfigHome, inputs.home, ".config");
    // With neither an absolute config variable nor an absolute home, settingsPath stays empty.
    locations.settingsPath =
        configFolder.empty() ? ""
                             : (std::filesystem::path(configFolder) / "corvalen" / "settings.conf").string();
    return locations;
}

std::string playerDataFolder(const std::optional<std::string>& xdgDataHome,
                             const std::optional<std::string>& home) {
    const std::string dataHome = xdgBaseFolder(xdgDataHome, home, ".local/share");
    return dataHome.empty() ? "" : (std::filesystem::path(dataHome) / "corvalen").string();
}
