#include "core/FileLocations.h"

#include <filesystem>

namespace {

bool isAbsolute(const std::optional<std::string>& path) {
    return path && !path->empty() && path->front() == '/';
}

std::string playerConfigFolder(const LocationInputs& inputs) {
    if (isAbsolute(inputs.xdgConfigHome)) {
        return *inputs.xdgConfigHome;
    }
    if (isAbsolute(inputs.home)) {
        return (std::filesystem::path(*inputs.home) / ".config").string();
    }
    return "";
}

}  // namespace

FileLocations locateFiles(const LocationInputs& inputs) {
    FileLocations locations;
    locations.settingsPath = "settings.conf";
    if (inputs.executablePath.empty() || inputs.executablePath.front() != '/') {
        return locations;
    }
    const std::filesystem::path binFolder = std::filesystem::path(inputs.executablePath).parent_path();
    const std::string dataFolder =
        (binFolder.parent_path() / "share" / "corvalen").lexically_normal().string();
    if (!inputs.isFolder(dataFolder)) {
        return locations;
    }
    locations.layout = FileLayout::Installed;
    locations.dataFolder = dataFolder;
    locations.defaultSettingsPath = dataFolder + "/settings.conf";
    const std::string configFolder = playerConfigFolder(inputs);
    locations.settingsPath =
        configFolder.empty() ? ""
                             : (std::filesystem::path(configFolder) / "corvalen" / "settings.conf").string();
    return locations;
}
