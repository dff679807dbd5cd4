/*
 * Reads set.toml into a LevelSetDescription. readLevelSetFile loads the bytes, readLevelSetText
 * parses them through readCheckedToml, and readSetDocument reads each key, with every check
 * refusing through LevelValues. Once the parse returns, the warnings that values gathered are
 * copied out sorted by position.
 */
#include "levelfile/LevelSetFile.h"

#include "levelfile/CheckedToml.h"
#include "levelfile/LevelFields.h"
#include "levelfile/LevelFileBytes.h"
#include "levelfile/LevelText.h"
#include "levelfile/LevelValues.h"

#include <algorithm>

namespace {

constexpr std::string_view levelFileEnding = ".toml";

// The checks run in this order: the value is an array, it is not empty, it holds at most
// maxSetLevels names, and then each name's form and uniqueness. Duplicates are found by a linear
// search over the names kept so far.
std::vector<std::string> readLevelFiles(const toml::node& node, const LevelValues& values) {
    const toml::array* files = node.as_array();
    if (files == nullptr) {
        values.refuse(node, "\"levels\" must be an array of file names");
    }
    if (files->empty()) {
        values.refuse(node, "\"levels\" names no level: a set needs one at least");
    }
    if (files->size() > maxSetLevels) {
        // Index maxSetLevels is the first name past the limit, so with 65 names the refusal points
        // at the 65th.
        values.refuse((*files)[maxSetLevels],
                      "too many levels (at most " + std::to_string(maxSetLevels) + ")");
    }
    std::vector<std::string> names;
    for (const toml::node& file : *files) {
        const std::string& name = values.text(file, "levels");
        if (!isSetLevelFileName(name)) {
            values.refuse(file, "level " + quotedForMessage(name) +
                                    " is no plain file name ending .toml in the set's folder");
        }
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            values.refuse(file, "level " + quotedForMessage(name) + " is listed twice");
        }
        names.push_back(name);
    }
    return names;
}

LevelSetDescription readSetDocument(const toml::table& root, LevelValues& values) {
    LevelSetDescription set;
    // The format is read before the unknown keys are checked.
    set.format = readFormat(root, levelSetFileFormat, values);
    values.warnOfUnknownKeys(root, {"format", "id", "name", "levels"});
    set.id = readId(root, values);
    set.name = readText(values.required(root, "name", fileStart), "name", nameRule, values);
    set.levelFiles = readLevelFiles(values.required(root, "levels", fileStart), values);
    return set;
}

}  // namespace

bool isSetLevelFileName(const std::string& name) {
    // The size must be greater than the ending's, so ".toml" alone is refused while "a.toml" (6
    // bytes) passes. All lengths here are in bytes, not characters.
    return name.size() > levelFileEnding.size() && name.size() <= maxSetLevelFileNameBytes &&
           name.compare(name.size() - levelFileEnding.size(), levelFileEnding.size(), levelFileEnding) == 0 &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
           !holdsControlCharacter(name, false);
}

LevelSetReading readLevelSetText(const std::string& text, const std::string& fileName) {
    LevelValues values(fileName);
    LevelSetReading reading;
    reading.error = readCheckedToml(text, fileName, [&reading, &values](const toml::table& root) {
        reading.set = readSetDocument(root, values);
    });
    reading.warnings = values.sortedWarnings();
    return reading;
}

LevelSetReading readLevelSetFile(const std::string& path, const std::string& shownName) {
    std::string bytes;
    const std::string whyNot = readLevelBytes(path, bytes);
    if (!whyNot.empty()) {
        LevelSetReading reading;
        reading.error = messageAt(shownName, 1, 1, whyNot);
        return reading;
    }
    return readLevelSetText(bytes, shownName);
}
