#include "core/Settings.h"

#include "core/RegularFile.h"

#include <cctype>
#include <climits>
#include <sstream>

Settings settings;

namespace {

// atoi's rules (leading blanks, optional sign, leading digits, the rest ignored, no digits gives 0),
// but a value beyond the int range saturates instead of being undefined.
int parseInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            value = limit;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

void applySettingsLine(const std::string& line, Settings& target) {
    const size_t separator = line.find('=');
    if (separator == std::string::npos) {
        return;
    }
    const std::string key = line.substr(0, separator);
    const std::string value = line.substr(separator + 1);
    const bool isTrue = value == "true";
    if (key == "height") {
        target.height = parseInteger(value);
    } else if (key == "width") {
        target.width = parseInteger(value);
    } else if (key == "fullscreen") {
        target.fullscreen = isTrue;
    } else if (key == "framerate") {
        target.framerate = parseInteger(value);
    } else if (key == "music") {
        target.music = isTrue;
    } else if (key == "soundfx") {
        target.soundfx = isTrue;
    } else if (key == "debugMode") {
        target.debugMode = isTrue;
    }
}

bool loadSettingsFrom(const std::string& path) {
    // Read whole before any line applies, so a file that fails part way changes nothing.
    std::string text;
    if (!readRegularFile(path, text)) {
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A CR before the LF belongs to the line end, as in a text-mode read on Windows.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        applySettingsLine(line, settings);
    }
    return true;
}

bool loadSettings() { return loadSettingsFrom("settings.conf"); }
