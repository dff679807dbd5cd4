/*
 * Reads the top-level fields shared by level files and set files, each against its own rule. A
 * missing key is refused at the start of the file. A value of the wrong type is refused by
 * values.integer or values.text. A value outside its rule is refused here, at its own node. Each
 * reader returns only after every one of its checks has passed.
 */
#include "levelfile/LevelFields.h"

#include "core/BestTimes.h"
#include "levelfile/LevelText.h"

#include <cstdint>

int readFormat(const toml::table& root, int newestFormat, const LevelValues& values) {
    const toml::node& format = values.required(root, "format", fileStart);
    // Any whole number is accepted here, so an out-of-range format still gets one of the two
    // specific messages below rather than a generic range error.
    const int64_t number = values.integer(format, "format", INT64_MIN, INT64_MAX);
    if (number < 1) {
        values.refuse(format, "\"format\" must be at least 1");
    }
    if (number > newestFormat) {
        values.refuse(format, "format " + std::to_string(number) + " is newer than this game reads (" +
                                  std::to_string(newestFormat) + ")");
    }
    // The number lies between 1 and newestFormat here, so the narrowing to int cannot overflow.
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
    // Lengths are counted in characters, as characterCount measures them, not in bytes. With
    // nameRule, an empty name (0 < 1) or a 49-character one is refused.
    const size_t characters = characterCount(text);
    if (characters < rule.fewestCharacters || characters > rule.mostCharacters) {
        values.refuse(node, quotedForMessage(key) + " must be " + std::to_string(rule.fewestCharacters) +
                                " to " + std::to_string(rule.mostCharacters) + " characters long");
    }
    // Only description allows line breaks; name and author refuse every control character.
    if (holdsControlCharacter(text, rule.lineBreaksAllowed)) {
        values.refuse(node, quotedForMessage(key) + " must not hold control characters" +
                                (rule.lineBreaksAllowed ? " other than line breaks" : ""));
    }
    return text;
}
