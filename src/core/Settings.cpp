#include "core/Settings.h"

#include "core/RegularFile.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <limits>
#include <optional>
#include <sstream>

Settings settings;

namespace {

size_t skipBlanks(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i;
}

bool isDigitAt(const std::string& text, size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// atoi's rules (leading blanks, optional sign, leading digits, the rest ignored, no digits gives 0),
// but a value beyond the int range saturates instead of being undefined.
int parseInteger(const std::string& text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; isDigitAt(text, i); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            value = limit;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// The integers' rule for decimals: leading blanks, an optional sign, digits with an optional point
// and fraction (at least one digit), the rest ignored. No number, or one beyond the float range,
// gives nothing, so the key keeps its value. No exponents, and no locale: the point is always '.'.
std::optional<float> parseDecimal(const std::string& text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    size_t digits = 0;
    for (; isDigitAt(text, i); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; isDigitAt(text, i); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
    if (result.ec != std::errc() || value > FLT_MAX) {
        return std::nullopt;
    }
    return static_cast<float>(negative ? -value : value);
}

struct ApplyValue {
    const std::string& value;
    Settings& target;

    void operator()(int Settings::*field) const { target.*field = parseInteger(value); }
    void operator()(bool Settings::*field) const { target.*field = value == "true"; }
    void operator()(const FloatSetting& setting) const {
        const std::optional<float> parsed = parseDecimal(value);
        if (parsed && *parsed > setting.above && *parsed < setting.below) {
            target.*setting.field = *parsed;
        }
    }
};

struct ValueText {
    const Settings& values;

    std::string operator()(int Settings::*field) const { return std::to_string(values.*field); }
    std::string operator()(bool Settings::*field) const { return values.*field ? "true" : "false"; }
    std::string operator()(const FloatSetting& setting) const {
        std::ostringstream text;
        text << values.*setting.field;
        return text.str();
    }
};

}  // namespace

const std::vector<SettingsKey>& settingsKeys() {
    static const std::vector<SettingsKey> keys = {
        {"width", &Settings::width, "window width in pixels"},
        {"height", &Settings::height, "window height in pixels"},
        {"fullscreen", &Settings::fullscreen, "start full screen on the primary monitor"},
        {"framerate", &Settings::framerate, "refresh rate to request in Hz; 0 requests none"},
        {"music", &Settings::music, "play the looping ambient track"},
        {"soundfx", &Settings::soundfx, "play door, flashlight and other effects"},
        {"debugMode", &Settings::debugMode,
         "no pause at exit, low-quality textures, lives refill instead of game over"},
        {"vsync", &Settings::vsync, "wait for the display's refresh before showing a frame"},
        {"mouseSensitivity",
         FloatSetting{&Settings::mouseSensitivity, 0.0f, std::numeric_limits<float>::infinity()},
         "factor on the mouse-look rate of 0.1 degrees per pixel, above 0"},
        {"invertMouse", &Settings::invertMouse, "moving the mouse forward looks down"},
        {"fieldOfView", FloatSetting{&Settings::fieldOfViewDegrees, 0.0f, 180.0f},
         "vertical field of view in degrees, above 0 and below 180"},
    };
    return keys;
}

std::string settingValueText(const SettingsKey& key, const Settings& values) {
    return std::visit(ValueText{values}, key.field);
}

void applySettingsLine(const std::string& line, Settings& target) {
    const size_t separator = line.find('=');
    if (separator == std::string::npos) {
        return;
    }
    const std::string key = line.substr(0, separator);
    const std::string value = line.substr(separator + 1);
    for (const SettingsKey& known : settingsKeys()) {
        if (key == known.name) {
            std::visit(ApplyValue{value, target}, known.field);
            return;
        }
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
