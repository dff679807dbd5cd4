// Where a screenshot goes and under which name: the folder from the layout decided at start-up, the
// file named by the local date and time, never one that exists. Pure functions: the caller says
// what the file system holds, so every case can be tested without touching it.
#pragma once

#include "core/FileLocations.h"

#include <ctime>
#include <functional>
#include <string>

// "screenshots" in a game folder (the working directory); "<playerDataFolder>/screenshots" when
// installed, and "" then when the player has no data folder.
std::string screenshotFolder(FileLayout layout, const std::string& playerDataFolder);

// "<folder>/corvalen-YYYY-MM-DD_HH-MM-SS.png" for `localTime`, or with "-2", "-3"... before ".png",
// the first name `taken` says no file has. "" when every name up to maxScreenshotsPerSecond is taken.
std::string freeScreenshotPath(const std::string& folder, const std::tm& localTime,
                               const std::function<bool(const std::string& path)>& taken);

constexpr int maxScreenshotsPerSecond = 1000;
