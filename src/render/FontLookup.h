// Finds the file of an installed font family through fontconfig, the way Debian expects a program
// to use the fonts its packages install. No GL and no window: callable any time; each lookup
// loads fontconfig's configuration afresh and releases it again.
#pragma once

#include <optional>
#include <string>

// The regular face of `family` ("DejaVu Sans"), or nothing when no installed font has that family.
// fontconfig always offers some font in its place; a substitute of another family counts as missing.
std::optional<std::string> findFontFile(const std::string& family);
