// Fuzzes the level file reader, toml++'s parser with it. Any text must give either a level or an
// error, never both; every message is one line of "levels.toml:<line>:<column>: " and plain text; and
// a level that reads keeps every rule of the format, checked here once more on the values: names from
// the lists, modules and placements within their bounds, origins inside their section's box, finite
// numbers and an axis that can be normalised. The same text read as a set file keeps the same
// one-line rule, and a set that reads names its levels as plain file names, each once.
#include "levelfile/LevelFile.h"
#include "levelfile/LevelNames.h"
#include "levelfile/LevelSetFile.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string fileName = "levels.toml";

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool isDigits(const std::string& text, size_t start, size_t end) {
    if (end <= start || text[start] == '0') {
        return false;
    }
    for (size_t index = start; index < end; ++index) {
        if (text[index] < '0' || text[index] > '9') {
            return false;
        }
    }
    return true;
}

// "levels.toml:<line>:<column>: <reason>", both numbers from 1, no control character anywhere.
bool isMessageLine(const std::string& message) {
    for (const char character : message) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    if (message.compare(0, fileName.size() + 1, fileName + ":") != 0) {
        return false;
    }
    const size_t lineStart = fileName.size() + 1;
    const size_t lineEnd = message.find(':', lineStart);
    const size_t columnEnd = lineEnd == std::string::npos ? lineEnd : message.find(':', lineEnd + 1);
    return columnEnd != std::string::npos && isDigits(message, lineStart, lineEnd) &&
           isDigits(message, lineEnd + 1, columnEnd) && message.compare(columnEnd, 2, ": ") == 0 &&
           message.size() > columnEnd + 2;
}

bool isFinite(const glm::vec3& vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

template <size_t count>
bool listed(const std::array<std::string_view, count>& names, const std::string& name) {
    for (const std::string_view listedName : names) {
        if (listedName == name) {
            return true;
        }
    }
    return false;
}

bool keepsPlacementRules(const LevelPlacement& placement, int modules) {
    const bool named =
        placement.kind == LevelPlacement::Kind::PrototypeCopy
            ? listed(levelPrototypeNames, placement.prototype) && placement.model.empty() &&
                  placement.templateKey.empty() && placement.id == 0
            : listed(looseObjectModelNames, placement.model) && placement.prototype.empty() &&
                  (placement.templateKey.empty() || listed(physicsTemplateNames, placement.templateKey));
    const glm::vec3 position = placement.position;
    const float axisLength = glm::length(placement.axis);
    return named && placement.module >= 1 && placement.module <= modules && isFinite(position) &&
           std::fabs(position.x) <= 9.75f && std::fabs(position.y) <= 9.75f &&
           std::fabs(position.z) <= 10.0f && std::isfinite(placement.angleDegrees) &&
           isFinite(placement.axis) && axisLength > 0.0f && std::isfinite(axisLength) &&
           placement.source.line >= 1 && placement.source.column >= 1;
}

bool keepsLevelRules(const LevelDescription& level) {
    bool idKept = !level.id.empty() && level.id.size() <= 32 && level.id != "run" && level.id != "version";
    for (const char character : level.id) {
        idKept = idKept && ((character >= 'a' && character <= 'z') ||
                            (character >= '0' && character <= '9') || character == '-' || character == '_');
    }
    bool placementsKept = level.placements.size() <= maxLevelPlacements;
    for (const LevelPlacement& placement : level.placements) {
        placementsKept = placementsKept && keepsPlacementRules(placement, level.modules);
    }
    return level.format == levelFileFormat && idKept && !level.name.empty() && level.modules >= 1 &&
           level.modules <= maxLevelModules && placementsKept;
}

}  // namespace

// The deepest nesting the bound lets through must fit the stack in this instrumented build too,
// whose frames are the largest.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string deepest = "format = 1\nid = \"deep\"\nname = \"Deep\"\na";
    for (size_t mark = 0; mark < maxLevelNestingMarks; ++mark) {
        deepest += ".a";
    }
    if (!readLevelText(deepest + " = 1\n", fileName).level) {
        fail("the deepest nesting allowed did not read", "");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LevelFileReading reading = readLevelText(text, fileName);
    if (reading.level.has_value() == !reading.error.empty()) {
        fail("a reading must give a level or an error", reading.error);
    }
    if (!reading.level && !isMessageLine(reading.error)) {
        fail("an error is no message line", reading.error);
    }
    for (const std::string& warning : reading.warnings) {
        if (!isMessageLine(warning) || warning.find(": unknown key \"") == std::string::npos) {
            fail("a warning is no message line about a key", warning);
        }
    }
    if (reading.level && !keepsLevelRules(*reading.level)) {
        fail("a level read that breaks the format's rules", reading.level->id);
    }
    const LevelSetReading set = readLevelSetText(text, fileName);
    if (set.set.has_value() == !set.error.empty() || (!set.set && !isMessageLine(set.error))) {
        fail("a set reading must give a set or an error line", set.error);
    }
    if (set.set) {
        std::vector<std::string> files = set.set->levelFiles;
        std::sort(files.begin(), files.end());
        if (files.empty() || files.size() > maxSetLevels ||
            std::adjacent_find(files.begin(), files.end()) != files.end() ||
            !std::all_of(files.begin(), files.end(), isSetLevelFileName)) {
            fail("a set read that breaks the format's rules", set.set->id);
        }
    }
    return 0;
}
