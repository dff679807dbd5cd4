// Reads a level set's set.toml: the set's id, the name the Levels page shows and its level files in
// play order, each a plain file name in the set's own folder. Checked as a level file is (size and
// nesting bounds, one-line "file:line:column: reason" refusals); no GL. Pure functions; any thread.
//     format = 1
//     id = "outer"
//     name = "Outer Ring"
//     levels = ["dock.toml", "fanworks.toml", "gauntlet.toml"]
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The newest set file format this reader knows; a newer one is refused.
constexpr int levelSetFileFormat = 1;
constexpr size_t maxSetLevels = 64;
// The longest level file name a set may list, in bytes.
constexpr size_t maxSetLevelFileNameBytes = 64;

struct LevelSetDescription {
    int format = 1;
    std::string id;  // a level id: keys the set's best times
    std::string name;
    std::vector<std::string> levelFiles;  // one at least, each once
};

// `set` when the file reads; otherwise `error` is one line. Unknown keys are `warnings`.
struct LevelSetReading {
    std::optional<LevelSetDescription> set;
    std::string error;
    std::vector<std::string> warnings;
};

// Whether `name` may be listed as a level of a set: a file name with no folder in it ('/'), no
// control character, ending ".toml", at most maxSetLevelFileNameBytes long.
bool isSetLevelFileName(const std::string& name);

LevelSetReading readLevelSetText(const std::string& text, const std::string& fileName);
// The file at `path`, named in messages as `shownName`; never waits on a FIFO or a device.
LevelSetReading readLevelSetFile(const std::string& path, const std::string& shownName);
