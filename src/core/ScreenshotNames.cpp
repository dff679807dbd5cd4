/*
 * Chooses the screenshot folder from the file layout, then tries timestamped names in that folder.
 * The caller's taken callback decides, for each candidate in turn, whether the name is free.
 */
#include "core/ScreenshotNames.h"

#include <filesystem>

std::string screenshotFolder(FileLayout layout, const std::string& playerDataFolder) {
    if (layout == FileLayout::GameFolder) {
        return "screenshots";
    }
    return playerDataFolder.empty() ? "" : (std::filesystem::path(playerDataFolder) / "screenshots").string();
}

std::string freeScreenshotPath(const std::string& folder, const std::tm& localTime,
                               const std::function<bool(const std::string& path)>& taken) {
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "corvalen-%Y-%m-%d_%H-%M-%S", &localTime);
    for (int count = 1; count <= maxScreenshotsPerSecond; ++count) {
        // The first try has no suffix. Count 2 puts "-2" before ".png", count 3 puts "-3", and so
        // on.
        const std::string name = std::string(stamp) + (count > 1 ? "-" + std::to_string(count) : "") + ".png";
        const std::string path = (std::filesystem::path(folder) / name).string();
        if (!taken(path)) {
            return path;
        }
    }
    return "";
}
