#include "levelfile/LevelFile.h"

#include "levelfile/LevelDocumentReader.h"
#include "levelfile/LevelFileBytes.h"
#include "levelfile/LevelNesting.h"
#include "levelfile/LevelText.h"
#include "levelfile/LevelValues.h"

#include <toml++/toml.h>

#include <exception>

namespace {

// toml++ tells what it could not parse in a sentence of its own, which may quote the file.
constexpr size_t maxSyntaxErrorCharacters = 200;

LevelFileReading refused(std::string error) {
    LevelFileReading reading;
    reading.error = std::move(error);
    return reading;
}

}  // namespace

LevelFileReading readLevelText(const std::string& text, const std::string& fileName) {
    if (text.size() > maxLevelFileBytes) {
        return refused(messageAt(fileName, 1, 1, tooLargeReason()));
    }
    if (const std::optional<SourcePosition> mark = markBeyondNestingBound(text)) {
        return refused(messageAt(fileName, mark->line, mark->column,
                                 "too deeply nested: more than " + std::to_string(maxLevelNestingMarks) +
                                     " of \".\", \"[\" and \"{\""));
    }
    LevelValues values(fileName);
    LevelFileReading reading;
    try {
        const toml::table root = toml::parse(text);
        reading.level = readLevelDocument(root, values);
    } catch (const toml::parse_error& error) {
        const toml::source_position at = error.source().begin;
        reading.error = messageAt(fileName, at.line, at.column,
                                  cleanForMessage(error.description(), maxSyntaxErrorCharacters));
    } catch (const LevelFileRefusal& refusal) {
        reading.error = refusal.what();
    } catch (const std::exception& failure) {
        reading.error = fileName + ": " + cleanForMessage(failure.what(), maxSyntaxErrorCharacters);
    }
    reading.warnings = values.sortedWarnings();
    return reading;
}

LevelFileReading readLevelFile(const std::string& path, const std::string& shownName) {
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
