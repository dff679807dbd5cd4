// The steps every file the level reader takes goes through before its own rules look at it: the size
// bound, the nesting bound and toml++'s parse, each failure as one "file:line:column: reason" line.
// Used by the level file and set file readers; any thread.
#pragma once

#include <toml++/toml.h>

#include <functional>
#include <string>

// Parses `text` and hands its top-level table to `read`, which refuses by throwing LevelFileRefusal.
// Returns "" when `read` ran through, otherwise the one line saying why not. Throws nothing.
std::string readCheckedToml(const std::string& text, const std::string& fileName,
                            const std::function<void(const toml::table& root)>& read);
