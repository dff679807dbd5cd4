#include "levelfile/LevelDocumentReader.h"

#include "core/BestTimes.h"
#include "levelfile/LevelFile.h"
#include "levelfile/LevelPlaceReader.h"
#include "levelfile/LevelText.h"

#include <cstdint>

namespace {

// Where a key missing from the top level is reported.
constexpr SourcePosition fileStart{1, 1};

// What a text the level names itself with may hold, in characters.
struct TextRule {
    size_t fewestCharacters;
    size_t mostCharacters;
    bool lineBreaksAllowed;
};
constexpr TextRule nameRule{1, 48, false};
constexpr TextRule authorRule{0, 80, false};
constexpr TextRule descriptionRule{0, 1000, true};

int readFormat(const toml::table& root, const LevelValues& values) {
    const toml::node& format = values.required(root, "format", fileStart);
    const int64_t number = values.integer(format, "format", INT64_MIN, INT64_MAX);
    if (number < 1) {
        values.refuse(format, "\"format\" must be at least 1");
    }
    if (number > levelFileFormat) {
        values.refuse(format, "format " + std::to_string(number) + " is newer than this game reads (" +
                                  std::to_string(levelFileFormat) + ")");
    }
    return static_cast<int>(number);
}

std::string readId(const toml::table& root, const LevelValues& values) {
    const toml::node& node = values.required(root, "id", fileStart);
    const std::string& id = values.text(node, "id");
    // The id is the level's key in the best-times file, so that file's rule decides.
    if (id.empty() || id.size() > maxLevelIdLength) {
        values.refuse(node, "\"id\" must be 1 to " + std::to_string(maxLevelIdLength) + " characters long");
    }
    if (!isLevelId(id)) {
        values.refuse(node, "\"id\" may hold only a-z, 0-9, \"-\" and \"_\"");
    }
    // The best-times file keeps a level's time under its id, next to these keys of its own.
    if (id == "run" || id == "version") {
        values.refuse(node, "id " + quotedForMessage(id) + " is reserved");
    }
    return id;
}

std::string readText(const toml::node& node, std::string_view key, TextRule rule, const LevelValues& values) {
    const std::string& text = values.text(node, key);
    const size_t characters = characterCount(text);
    if (characters < rule.fewestCharacters || characters > rule.mostCharacters) {
        values.refuse(node, quotedForMessage(key) + " must be " + std::to_string(rule.fewestCharacters) +
                                " to " + std::to_string(rule.mostCharacters) + " characters long");
    }
    if (holdsControlCharacter(text, rule.lineBreaksAllowed)) {
        values.refuse(node, quotedForMessage(key) + " must not hold control characters" +
                                (rule.lineBreaksAllowed ? " other than line breaks" : ""));
    }
    return text;
}

std::vector<LevelPlacement> readPlaces(const toml::node& node, int modules, LevelValues& values) {
    const toml::array* places = node.as_array();
    if (places == nullptr) {
        values.refuse(node, "\"place\" must be an array of tables ([[place]])");
    }
    if (places->size() > maxLevelPlacements) {
        values.refuse((*places)[maxLevelPlacements],
                      "too many places (at most " + std::to_string(maxLevelPlacements) + ")");
    }
    std::vector<LevelPlacement> placements;
    for (const toml::node& place : *places) {
        const toml::table* table = place.as_table();
        if (table == nullptr) {
            values.refuse(place, "each \"place\" must be a table");
        }
        placements.push_back(readPlace(*table, modules, values));
    }
    return placements;
}

}  // namespace

LevelDescription readLevelDocument(const toml::table& root, LevelValues& values) {
    LevelDescription level;
    level.format = readFormat(root, values);
    values.warnOfUnknownKeys(root, {"format", "id", "name", "author", "description", "modules", "place"});
    level.id = readId(root, values);
    level.name = readText(values.required(root, "name", fileStart), "name", nameRule, values);
    if (const toml::node* author = root.get("author")) {
        level.author = readText(*author, "author", authorRule, values);
    }
    if (const toml::node* description = root.get("description")) {
        level.description = readText(*description, "description", descriptionRule, values);
    }
    if (const toml::node* modules = root.get("modules")) {
        level.modules = static_cast<int>(values.integer(*modules, "modules", 1, maxLevelModules));
    }
    if (const toml::node* places = root.get("place")) {
        level.placements = readPlaces(*places, level.modules, values);
    }
    return level;
}
