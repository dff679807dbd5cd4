// Typed values out of a parsed level file's tables, for the reader's own use. A value that is
// missing where it is required, of the wrong type or out of range is refused: LevelFileRefusal is
// thrown with the whole message line, and readLevelText catches it. Keys nobody asks for become
// warnings. One LevelValues per file read, on the thread that reads it.
#pragma once

#include "levelfile/LevelDescription.h"

#include <toml++/toml.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct LevelFileRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LevelValues {
public:
    explicit LevelValues(std::string fileName) : fileName(std::move(fileName)) {}

    [[noreturn]] void refuse(SourcePosition at, const std::string& reason) const;
    [[noreturn]] void refuse(const toml::node& at, const std::string& reason) const;

    // The value of `key` in `table`, which lies at `tableAt`; refused when it is missing.
    const toml::node& required(const toml::table& table, std::string_view key, SourcePosition tableAt) const;

    // Whole numbers only, within [lowest, highest].
    int64_t integer(const toml::node& value, std::string_view key, int64_t lowest, int64_t highest) const;
    const std::string& text(const toml::node& value, std::string_view key) const;
    // An integer or a float, finite and within the range of a float.
    double number(const toml::node& value, std::string_view key) const;
    // An array of three such numbers.
    glm::dvec3 triple(const toml::node& value, std::string_view key) const;

    // A warning for each key of `table` not in `known`.
    void warnOfUnknownKeys(const toml::table& table, std::initializer_list<std::string_view> known);
    // The warnings so far, in the order of their places in the file.
    std::vector<std::string> sortedWarnings() const;

private:
    struct Warning {
        SourcePosition at;
        std::string text;
    };
    std::string fileName;
    std::vector<Warning> warnings;
};

// Where `node` begins in the file.
SourcePosition sourceOf(const toml::node& node);
