/*
 * Checks SDL-format mapping lines against their syntax and GLFW's limits before they reach GLFW.
 * addMappingLines splits the text into lines, drops carriage returns, blanks and comments, and
 * asks mappingLineProblem about each. Only then does it call add. Any problem, including a refusal
 * by add, becomes one console line. gamepadMappingsPath finds the file beside the settings.
 */
#include "app/gamepad/GamepadMappings.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

constexpr size_t guidDigits = 32;
// GLFW drops longer lines and names unsaid.
constexpr size_t longestLine = 1024;
constexpr size_t longestName = 128;

// The keys whose values name an element of the pad; other keys (platform, and names GLFW does not
// use) may say anything.
constexpr std::string_view elementKeys[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "start",
    "guide",
    "leftshoulder",
    "rightshoulder",
    "leftstick",
    "rightstick",
    "dpup",
    "dpright",
    "dpdown",
    "dpleft",
    "leftx",
    "lefty",
    "rightx",
    "righty",
    "lefttrigger",
    "righttrigger",
};

// Always returns at least one part, and adjacent separators give empty parts: "a,,b" gives a, an
// empty part, then b.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Empty text fails, so a bare "b" is no element. The char is widened through unsigned char because
// the ctype tests are undefined for negative values other than EOF.
bool allOf(std::string_view text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// b3, a2, +a2, -a2, a2~, h0.4
bool isElement(std::string_view value) {
    // A sign is allowed only before an axis: "+a2" goes on as "a2", while "+b2" fails.
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        value.remove_prefix(1);
        if (value.empty() || value.front() != 'a') {
            return false;
        }
    }
    if (value.empty()) {
        return false;
    }
    const char kind = value.front();
    value.remove_prefix(1);
    // The inversion mark is stripped for axes only, so "b2~" fails the digit test.
    if (kind == 'a' && !value.empty() && value.back() == '~') {
        value.remove_suffix(1);
    }
    if (kind == 'a' || kind == 'b') {
        return allOf(value, std::isdigit);
    }
    if (kind == 'h') {
        // Both sides of the dot need digits: "h0.4" passes, while "h0." and "h.4" fail.
        const size_t dot = value.find('.');
        return dot != std::string_view::npos && allOf(value.substr(0, dot), std::isdigit) &&
               allOf(value.substr(dot + 1), std::isdigit);
    }
    return false;
}

bool isBlankOrComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace

std::string mappingLineProblem(std::string_view line) {
    // A line of 1024 characters or more fails, so 1023 is the most taken.
    if (line.size() >= longestLine) {
        return "the line is longer than " + std::to_string(longestLine - 1) + " characters";
    }
    const std::vector<std::string_view> fields = split(line, ',');
    // fields[0] exists even for an empty line, since split returns at least one part.
    if (fields[0].size() != guidDigits || !allOf(fields[0], std::isxdigit)) {
        return "the GUID is not 32 hexadecimal digits";
    }
    if (fields.size() < 2 || fields[1].empty()) {
        return "the pad has no name";
    }
    if (fields[1].size() >= longestName) {
        return "the name is longer than " + std::to_string(longestName - 1) + " characters";
    }
    // "GUID,name" splits into only two fields, so the comma after the name is required.
    if (fields.size() < 3) {
        return "no comma after the name";
    }
    for (size_t index = 2; index < fields.size(); ++index) {
        const std::string_view field = fields[index];
        // Empty fields, such as the one after a final comma, are skipped.
        if (field.empty()) {
            continue;
        }
        const size_t colon = field.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            return "'" + std::string(field) + "' is not a key:value pair";
        }
        const std::string_view key = field.substr(0, colon);
        if (key.front() == '+' || key.front() == '-') {
            return "'" + std::string(field) + "' has a range before its key, which GLFW does not take";
        }
        const bool namesElement =
            std::find(std::begin(elementKeys), std::end(elementKeys), key) != std::end(elementKeys);
        // Keys outside the list, platform included, pass with any value.
        if (namesElement && !isElement(field.substr(colon + 1))) {
            return "'" + std::string(field) + "' names no button, axis or hat such as b0, a1 or h0.4";
        }
    }
    return "";
}

int addMappingLines(const std::string& text, const std::string& source,
                    const std::function<bool(const std::string& line)>& add, std::ostream& errors) {
    std::istringstream lines(text);
    int added = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Drops the carriage return of CRLF text before checking.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (isBlankOrComment(line)) {
            continue;
        }
        std::string problem = mappingLineProblem(line);
        // add is called only for lines that pass the check.
        if (problem.empty() && !add(line)) {
            problem = "GLFW refused it";
        }
        if (problem.empty()) {
            ++added;
        } else {
            // The number counts every line, blanks and comments too, so it matches the line number
            // in the text.
            errors << "Gamepad mapping skipped: " << source << " line " << number << ": " << problem
                   << std::endl;
        }
    }
    return added;
}

std::string gamepadMappingsPath(const std::string& settingsPath) {
    if (settingsPath.empty()) {
        return "";
    }
    // Only '/' separates folders here: "cfg/settings.conf" gives "cfg/gamecontrollerdb.txt", and a
    // bare "settings.conf" gives "gamecontrollerdb.txt".
    const size_t slash = settingsPath.rfind('/');
    return (slash == std::string::npos ? std::string() : settingsPath.substr(0, slash + 1)) +
           "gamecontrollerdb.txt";
}
