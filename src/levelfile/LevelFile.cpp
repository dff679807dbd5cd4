/*
 * Reads a level from a file or from text in memory. The bytes are read first, with file-level
 * failures reported at 1:1. Then readCheckedToml runs the shared checks and hands the table to
 * readLevelDocument. Warnings from LevelValues are returned sorted, whether or not the level read.
 */
#include "levelfile/LevelFile.h"

#include "levelfile/CheckedToml.h"
#include "levelfile/LevelDocumentReader.h"
#include "levelfile/LevelFileBytes.h"
#include "levelfile/LevelText.h"
#include "levelfile/LevelValues.h"

namespace {

LevelFileReading refused(std::string error) {
    LevelFileReading reading;
    reading.error = std::move(error);
    return reading;
}

}  // namespace

LevelFileReading readLevelText(const std::string& text, const std::string& fileName) {
    LevelValues values(fileName);
    LevelFileReading reading;
    // `reading.level` is set only when readLevelDocument returns; a refusal thrown from inside
    // leaves it empty and the message goes into `error`.
    reading.error = readCheckedToml(text, fileName, [&reading, &values](const toml::table& root) {
        reading.level = readLevelDocument(root, values);
    });
    // Warnings gathered before a refusal are kept, so a refused file still reports its unknown
    // keys.
    reading.warnings = values.sortedWarnings();
    return reading;
}

LevelFileReading readLevelFile(const std::string& path, const std::string& shownName) {
    // The name is a reference to one of the two arguments, which both outlive this call.
    const std::string& fileName = shownName.empty() ? path : shownName;
    std::string bytes;
    const std::string whyNot = readLevelBytes(path, bytes);
    if (!whyNot.empty()) {
        return refused(messageAt(fileName, 1, 1, whyNot));
    }
    return readLevelText(bytes, fileName);
}

void printLevelFileWarnings(const LevelFileReading& reading, std::ostream& out) {
    for (const std::string& warning : reading.warnings) {
        out << warning << '\n';
    }
    out.flush();
}
