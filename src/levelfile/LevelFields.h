// The top-level fields a level file and a set file share: the format, the id and the texts they
// name themselves with, each refused through LevelValues when it breaks its rule. Used by the
// readers while they read one file.
#pragma once

#include "levelfile/LevelDescription.h"
#include "levelfile/LevelValues.h"

#include <toml++/toml.h>

#include <cstddef>
#include <string>
#include <string_view>

// Where a key missing from the top level is reported.
constexpr SourcePosition fileStart{1, 1};

// What a text the file names itself with may hold, in characters.
struct TextRule {
    size_t fewestCharacters;
    size_t mostCharacters;
    bool lineBreaksAllowed;
};
constexpr TextRule nameRule{1, 48, false};
constexpr TextRule authorRule{0, 80, false};
constexpr TextRule descriptionRule{0, 1000, true};

// "format": a whole number from 1 to `newestFormat`; a newer one is refused.
int readFormat(const toml::table& root, int newestFormat, const LevelValues& values);
// "id": a level id (core/BestTimes.h) other than the records file's own "run" and "version".
std::string readId(const toml::table& root, const LevelValues& values);
std::string readText(const toml::node& node, std::string_view key, TextRule rule, const LevelValues& values);
