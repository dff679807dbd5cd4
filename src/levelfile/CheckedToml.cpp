/*
 * Runs the checks every level or set text passes before its own reader sees it. The size bound and
 * the nesting bound are checked on the raw text, before toml++ parses it. Any failure of either
 * check, of the parse, or of `read` becomes one message string, and an empty string means success.
 */
#include "levelfile/CheckedToml.h"

#include "levelfile/LevelFile.h"
#include "levelfile/LevelFileBytes.h"
#include "levelfile/LevelNesting.h"
#include "levelfile/LevelText.h"
#include "levelfile/LevelValues.h"

#include <exception>

namespace {

// toml++ tells what it could not parse in a sentence of its own, which may quote the file.
constexpr size_t maxSyntaxErrorCharacters = 200;

}  // namespace

std::string readCheckedToml(const std::string& text, const std::string& fileName,
                            const std::function<void(const toml::table& root)>& read) {
    if (text.size() > maxLevelFileBytes) {
        // The size is the text's length in bytes, and the message points at the first line and
        // column.
        return messageAt(fileName, 1, 1, tooLargeReason());
    }
    // The nesting bound is checked before parsing because toml++ recurses as deep as the text
    // nests, and deep enough text could exhaust the stack.
    if (const std::optional<SourcePosition> mark = markBeyondNestingBound(text)) {
        return messageAt(fileName, mark->line, mark->column,
                         "too deeply nested: more than " + std::to_string(maxLevelNestingMarks) +
                             " of \".\", \"[\" and \"{\"");
    }
    try {
        // `read` reports a refusal by throwing; a value it returns normally is not looked at here.
        read(toml::parse(text));
    } catch (const toml::parse_error& error) {
        const toml::source_position at = error.source().begin;
        return messageAt(fileName, at.line, at.column,
                         cleanForMessage(error.description(), maxSyntaxErrorCharacters));
    } catch (const LevelFileRefusal& refusal) {
        // A refusal already carries its full "file:line:column: reason" text, built by
        // LevelValues.
        return refusal.what();
    } catch (const std::exception& failure) {
        // Any other exception carries no position, so only the file name is put before its cleaned
        // text.
        return fileName + ": " + cleanForMessage(failure.what(), maxSyntaxErrorCharacters);
    }
    return "";
}
