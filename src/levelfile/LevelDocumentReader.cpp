/*
 * Fills a LevelDescription from a parsed top-level table. The format is read first, then unknown
 * keys are collected as warnings, then the id and texts, the module count, and the place array.
 * Each place is handed to readPlace along with the module count already read. Every rule failure
 * goes through LevelValues, which throws, so the first broken rule ends the reading.
 */
#include "levelfile/LevelDocumentReader.h"

#include "levelfile/LevelFields.h"
#include "levelfile/LevelFile.h"
#include "levelfile/LevelPlaceReader.h"

#include <cstdint>

namespace {

std::vector<LevelPlacement> readPlaces(const toml::node& node, int modules, LevelValues& values) {
    const toml::array* places = node.as_array();
    // values.refuse throws and does not return, so `places` is not null after this check.
    if (places == nullptr) {
        values.refuse(node, "\"place\" must be an array of tables ([[place]])");
    }
    if (places->size() > maxLevelPlacements) {
        // The refusal points at the first place beyond the limit, index 512 or the 513th entry, so
        // the message marks where the excess begins.
        values.refuse((*places)[maxLevelPlacements],
                      "too many places (at most " + std::to_string(maxLevelPlacements) + ")");
    }
    std::vector<LevelPlacement> placements;
    for (const toml::node& place : *places) {
        const toml::table* table = place.as_table();
        if (table == nullptr) {
            // The whole array is refused at its first entry that is not a table; earlier entries
            // read so far are dropped with it.
            values.refuse(place, "each \"place\" must be a table");
        }
        placements.push_back(readPlace(*table, modules, values));
    }
    return placements;
}

}  // namespace

LevelDescription readLevelDocument(const toml::table& root, LevelValues& values) {
    LevelDescription level;
    level.format = readFormat(root, levelFileFormat, values);
    // Unknown keys only produce warnings; they do not stop the reading.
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
        // If "modules" is absent, the default of 1 stays. It is read before the places so each
        // place's module number can be checked against it.
        level.modules = static_cast<int>(values.integer(*modules, "modules", 1, maxLevelModules));
    }
    if (const toml::node* places = root.get("place")) {
        level.placements = readPlaces(*places, level.modules, values);
    }
    return level;
}
