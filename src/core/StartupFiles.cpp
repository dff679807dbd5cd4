#include "core/StartupFiles.h"

#include "core/AtomicFile.h"
#include "core/RegularFile.h"
#include "core/Settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

std::string savePath;
FileLayout layout = FileLayout::GameFolder;
std::string localeFolder = FileLocations().localeFolder;

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string executablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : path.string();
}

// Copies the shipped settings to the player's path unless a file is already there. The copy is
// written afresh rather than copied with its mode, so it is the player's to edit even when the
// shipped file is read-only, and whole, so a start cut short leaves no half file to be content with.
bool ensurePlayerSettings(const std::string& playerPath, const std::string& shippedPath, std::string& why) {
    std::error_code error;
    if (std::filesystem::exists(playerPath, error)) {
        return true;
    }
    std::string content;
    if (!readRegularFile(shippedPath, content)) {
        why = "cannot read '" + shippedPath + "'";
        return false;
    }
    why = createFoldersFor(playerPath);
    if (why.empty()) {
        why = writeFileAtomically(playerPath, content);
    }
    return why.empty();
}

}  // namespace

bool loadInstalledSettings(const FileLocations& locations, std::ostream& warnings) {
    std::string why;
    if (locations.settingsPath.empty()) {
        why = "neither XDG_CONFIG_HOME nor HOME names an absolute folder";
    } else if (ensurePlayerSettings(locations.settingsPath, locations.defaultSettingsPath, why)) {
        if (loadSettingsFrom(locations.settingsPath, warnings)) {
            return true;
        }
        why = "cannot read '" + locations.settingsPath + "'";
    }
    warnings << "corvalen: using the shipped settings, " << why << std::endl;
    return loadSettingsFrom(locations.defaultSettingsPath, warnings);
}

std::string playerDataFolderFromEnvironment() {
    return playerDataFolder(environmentVariable("XDG_DATA_HOME"), environmentVariable("HOME"));
}

bool loadStartupSettings(std::ostream& warnings) {
    LocationInputs inputs;
    inputs.executablePath = executablePath();
    inputs.isFolder = [](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_directory(path, error);
    };
    inputs.xdgConfigHome = environmentVariable("XDG_CONFIG_HOME");
    inputs.home = environmentVariable("HOME");
    return loadStartupSettings(inputs, warnings);
}

bool loadStartupSettings(const LocationInputs& inputs, std::ostream& warnings) {
    const FileLocations locations = locateFiles(inputs);
    savePath = locations.settingsPath;
    layout = locations.layout;
    localeFolder = locations.localeFolder;
    if (locations.layout == FileLayout::GameFolder) {
        return loadSettingsFrom("settings.conf", warnings);
    }
    // The game reads its files by relative paths and writes only the player's settings, by an
    // absolute one, so the data folder becomes the working directory for the whole run.
    if (chdir(locations.dataFolder.c_str()) != 0) {
        warnings << "corvalen: cannot enter '" << locations.dataFolder << "': " << std::strerror(errno)
                 << std::endl;
    }
    return loadInstalledSettings(locations, warnings);
}

const std::string& settingsSavePath() { return savePath; }

FileLayout startupLayout() { return layout; }

const std::string& startupLocaleFolder() { return localeFolder; }
