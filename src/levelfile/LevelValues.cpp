/*
 * Reads typed values from toml++ nodes for the level readers. At the first bad value it throws a
 * LevelFileRefusal with a "file:line:column: reason" message, so each getter returns only a value
 * that passed its checks. Unknown keys do not throw; they collect as warnings, which
 * sortedWarnings hands back in source order.
 */
#include "levelfile/LevelValues.h"

#include "levelfile/LevelText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// This is where the node begins in the text, as toml++ records it, narrowed to int.
SourcePosition sourceOf(const toml::node& node) {
    const toml::source_position begin = node.source().begin;
    return {static_cast<int>(begin.line), static_cast<int>(begin.column)};
}

// This never returns. Callers rely on the throw to stop reading, as when they dereference a
// pointer right after its null check.
void LevelValues::refuse(SourcePosition at, const std::string& reason) const {
    throw LevelFileRefusal(messageAt(fileName, at.line, at.column, reason));
}

void LevelValues::refuse(const toml::node& at, const std::string& reason) const {
    refuse(sourceOf(at), reason);
}

// A missing key has no position of its own, so the refusal points at tableAt.
const toml::node& LevelValues::required(const toml::table& table, std::string_view key,
                                        SourcePosition tableAt) const {
    const toml::node* value = table.get(key);
    if (value == nullptr) {
        refuse(tableAt, "missing " + quotedForMessage(key));
    }
    return *value;
}

int64_t LevelValues::integer(const toml::node& value, std::string_view key, int64_t lowest,
                             int64_t highest) const {
    const toml::value<int64_t>* integer = value.as_integer();
    if (integer == nullptr) {
        refuse(value, quotedForMessage(key) + " must be an integer");
    }
    // Both bounds are inclusive, and the message names them, as in "module" must be between 1 and
    // 4.
    if (integer->get() < lowest || integer->get() > highest) {
        refuse(value, quotedForMessage(key) + " must be between " + std::to_string(lowest) + " and " +
                          std::to_string(highest));
    }
    return integer->get();
}

const std::string& LevelValues::text(const toml::node& value, std::string_view key) const {
    const toml::value<std::string>* text = value.as_string();
    if (text == nullptr) {
        refuse(value, quotedForMessage(key) + " must be a string");
    }
    return text->get();
}

double LevelValues::number(const toml::node& value, std::string_view key) const {
    // An integer needs no finiteness or range check, because every int64_t lies far below FLT_MAX.
    if (const toml::value<int64_t>* integer = value.as_integer()) {
        return static_cast<double>(integer->get());
    }
    const toml::value<double>* floating = value.as_floating_point();
    if (floating == nullptr) {
        refuse(value, quotedForMessage(key) + " must be a number");
    }
    if (!std::isfinite(floating->get())) {
        refuse(value, quotedForMessage(key) + " must be a finite number");
    }
    // Bounding by FLT_MAX keeps a later narrowing to float finite: 1e39 is refused and 3e38 reads.
    if (std::fabs(floating->get()) > FLT_MAX) {
        refuse(value, quotedForMessage(key) + " is too large");
    }
    return floating->get();
}

glm::dvec3 LevelValues::triple(const toml::node& value, std::string_view key) const {
    const toml::array* array = value.as_array();
    if (array == nullptr || array->size() != 3) {
        refuse(value, quotedForMessage(key) + " must be an array of 3 numbers");
    }
    // Each element is checked by number and refused at its own position, but the message uses the
    // key of the whole triple.
    return {number((*array)[0], key), number((*array)[1], key), number((*array)[2], key)};
}

void LevelValues::warnOfUnknownKeys(const toml::table& table, std::initializer_list<std::string_view> known) {
    for (auto&& [key, value] : table) {
        // The check is a linear search of the short list of known keys.
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            const toml::source_position begin = key.source().begin;
            // The position is the key's, not its value's, so the warning points at the misspelt
            // name.
            const SourcePosition at{static_cast<int>(begin.line), static_cast<int>(begin.column)};
            warnings.push_back({at, messageAt(fileName, at.line, at.column,
                                              "unknown key " + quotedForMessage(key.str()) + " ignored")});
        }
    }
}

std::vector<std::string> LevelValues::sortedWarnings() const {
    std::vector<Warning> sorted = warnings;
    // The stable sort keeps warnings at the same position in the order they were added, and puts
    // warnings from different tables into source order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Warning& a, const Warning& b) {
        return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
    });
    std::vector<std::string> texts;
    for (const Warning& warning : sorted) {
        texts.push_back(warning.text);
    }
    return texts;
}
