// The desktop icon: an octagonal corridor seen down its axis, the exit lit at its far end, drawn
// at every size the installed hicolor theme gets. Used by the generator's --icons mode.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

std::vector<int> iconSizesPx();

// Writes <iconDir>/<size>x<size>/apps/org.corvalen.corvalen.png (named by the AppStream id) for
// every size, the layout of an icon theme.
bool writeIcons(const std::filesystem::path& iconDir, std::string& error);

}  // namespace assetgen
