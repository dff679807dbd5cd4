// Reads a level file: TOML text a person writes, checked against the names the game has, never
// trusting what it holds. Needs no GL and no loaded model, so it runs alone in tests and under the
// fuzzer. Pure functions; any thread.
#pragma once

#include "levelfile/LevelDescription.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The newest format this reader knows; a file of a newer one is refused.
constexpr int levelFileFormat = 1;

// Bounds on what one file may ask for.
constexpr size_t maxLevelFileBytes = 256 * 1024;
constexpr size_t maxLevelPlacements = 512;
constexpr int maxLevelModules = 16;
// '.', '[' and '{' in all of the text, strings and comments included: each level of nesting takes
// one, and toml++ recurses as deep as the text nests.
constexpr size_t maxLevelNestingMarks = 8192;

// The result of reading one file. `level` is set when the file reads; otherwise `error` is one line,
// "deep.toml:14:9: unknown prototype \"airfann\"". Keys the reader does not know are named in
// `warnings` in the same form ("deep.toml:3:1: unknown key \"colour\" ignored") and do not stop it.
struct LevelFileReading {
    std::optional<LevelDescription> level;
    std::string error;
    std::vector<std::string> warnings;
};

// Reads `text`; `fileName` is how messages name the file. Throws nothing, whatever the text holds.
LevelFileReading readLevelText(const std::string& text, const std::string& fileName);

// Reads the file at `path`, named in messages as `shownName` (the path as given when ""): refused
// when it cannot be opened, is not a regular file or is larger than maxLevelFileBytes, before any
// of it is parsed. Never waits on a FIFO or a device.
LevelFileReading readLevelFile(const std::string& path, const std::string& shownName = "");

// Names each of the reading's warnings on `out`, one line each.
void printLevelFileWarnings(const LevelFileReading& reading, std::ostream& out);
