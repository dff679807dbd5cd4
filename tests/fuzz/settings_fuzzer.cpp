// Fuzzes the settings reader. Every input is applied once as a single line and once as a whole
// settings file; both must finish without a sanitizer report and give the values the file format
// defines, which are worked out here a second way (strtoll for the integer rule, regular
// expressions and strtod for the decimal and ranged rules). A key binding may change only to the
// key whose name is exactly the value, and never to a fixed key; in a file, clashing bindings are
// refused once every line is read, one line on the refusals stream each.
#include "core/KeyNames.h"
#include "core/Settings.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string filePath;

// Leading blanks, an optional sign and the leading digits, saturated to the int range.
int expectedInteger(const std::string& value) {
    const long long parsed = std::strtoll(value.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(parsed, INT_MIN, INT_MAX));
}

// Leading blanks, then a decimal with at least one digit and no exponent; a value beyond the float
// range, or one outside the key's open interval (lower, upper), leaves `current`.
float expectedDecimal(const std::string& value, float current, float lower, float upper) {
    static const std::regex decimal("^[ \\t\\n\\v\\f\\r]*([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+))");
    std::smatch match;
    if (!std::regex_search(value, match, decimal)) {
        return current;
    }
    const std::string number = match[1].str();
    errno = 0;
    const double parsed = std::strtod(number.c_str(), nullptr);
    const bool underflowed = errno == ERANGE && parsed == 0.0;
    if (underflowed || !std::isfinite(parsed) || std::fabs(parsed) > FLT_MAX) {
        return current;
    }
    const float result = static_cast<float>(parsed);
    return result > lower && result < upper ? result : current;
}

// The integer rule, but no digits, or a value outside [lowest, highest], leaves `current`.
int expectedRangedInteger(const std::string& value, int current, int lowest, int highest) {
    static const std::regex leadingDigit("^[ \\t\\n\\v\\f\\r]*[+-]?[0-9]");
    if (!std::regex_search(value, leadingDigit)) {
        return current;
    }
    const int parsed = expectedInteger(value);
    return parsed >= lowest && parsed <= highest ? parsed : current;
}

constexpr const char* bindingKeys[playerActionCount] = {
    "keyWalkForward", "keyWalkBack",   "keyWalkLeft", "keyWalkRight", "keyRollTurn",
    "keyUse",         "keyFlashlight", "keyRun",      "keyNextLevel", "keyPause"};

Settings expectedAfterLine(const std::string& line, Settings expected) {
    const size_t separator = line.find('=');
    if (separator == std::string::npos) {
        return expected;
    }
    const std::string key = line.substr(0, separator);
    const std::string value = line.substr(separator + 1);
    if (key == "width") {
        expected.width = expectedInteger(value);
    }
    if (key == "height") {
        expected.height = expectedInteger(value);
    }
    if (key == "framerate") {
        expected.framerate = expectedInteger(value);
    }
    if (key == "fullscreen") {
        expected.fullscreen = value == "true";
    }
    if (key == "music") {
        expected.music = value == "true";
    }
    if (key == "soundfx") {
        expected.soundfx = value == "true";
    }
    if (key == "debugMode") {
        expected.debugMode = value == "true";
    }
    if (key == "vsync") {
        expected.vsync = value == "true";
    }
    if (key == "invertMouse") {
        expected.invertMouse = value == "true";
    }
    if (key == "mouseSensitivity") {
        expected.mouseSensitivity = expectedDecimal(value, expected.mouseSensitivity, 0.0f, 20.0f);
    }
    if (key == "fieldOfView") {
        expected.fieldOfViewDegrees = expectedDecimal(value, expected.fieldOfViewDegrees, 0.0f, 180.0f);
    }
    if (key == "masterVolume") {
        expected.masterVolume = expectedRangedInteger(value, expected.masterVolume, 0, 100);
    }
    if (key == "musicVolume") {
        expected.musicVolume = expectedRangedInteger(value, expected.musicVolume, 0, 100);
    }
    if (key == "effectsVolume") {
        expected.effectsVolume = expectedRangedInteger(value, expected.effectsVolume, 0, 100);
    }
    if (key == "pauseOnFocusLoss") {
        expected.pauseOnFocusLoss = value == "true";
    }
    if (key == "textScale") {  // the closed range 0.75 to 2 as the open one around it
        expected.textScale = expectedDecimal(value, expected.textScale, std::nextafter(0.75f, 0.0f),
                                             std::nextafter(2.0f, 3.0f));
    }
    if (key == "holdToRun") {
        expected.holdToRun = value == "true";
    }
    if (key == "padLookSpeed") {
        expected.padLookSpeedDegrees = expectedDecimal(value, expected.padLookSpeedDegrees, 0.0f, 1000.0f);
    }
    if (key == "ghost") {
        expected.ghost = value == "true";
    }
    if (key == "invertPadLook") {
        expected.invertPadLook = value == "true";
    }
    if (key == "showTimer") {
        expected.showTimer = value == "true";
    }
    if (key == "captions") {
        expected.captions = value == "true";
    }
    for (size_t action = 0; action < playerActionCount; ++action) {
        const std::optional<int> named = keyFromName(value);
        if (key == bindingKeys[action] && named && !isReservedKey(*named)) {
            expected.keyBindings[action] = *named;
        }
    }
    return expected;
}

// The action whose binding the line sets, if it sets one.
std::optional<size_t> boundAction(const std::string& line) {
    const size_t separator = line.find('=');
    if (separator == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<int> named = keyFromName(line.substr(separator + 1));
    for (size_t action = 0; action < playerActionCount; ++action) {
        if (line.substr(0, separator) == bindingKeys[action] && named && !isReservedKey(*named)) {
            return action;
        }
    }
    return std::nullopt;
}

bool isMenuKeyByName(int key) {
    for (const char* name : {"Up", "Down", "Left", "Right", "Enter", "Keypad Enter", "Space"}) {
        if (keyFromName(name) == key) {
            return true;
        }
    }
    return false;
}

// Once the lines are read: the clashing binding with the earliest line goes back to its default and
// counts as set by no line, until none clashes. An action with no line is earlier than any line.
int refuseClashes(Settings& expected, std::array<long, playerActionCount> lineOf) {
    const size_t pause = playerActionCount - 1;
    int refused = 0;
    for (;;) {
        long clashingLine = -1;
        size_t clashing = 0;
        for (size_t action = 0; action < playerActionCount; ++action) {
            if (lineOf[action] < 0 || (clashingLine >= 0 && lineOf[action] > clashingLine)) {
                continue;
            }
            bool clashes = action == pause && isMenuKeyByName(expected.keyBindings[action]);
            for (size_t other = 0; other < playerActionCount; ++other) {
                clashes = clashes || (other != action && lineOf[other] < lineOf[action] &&
                                      expected.keyBindings[other] == expected.keyBindings[action]);
            }
            if (clashes) {
                clashingLine = lineOf[action];
                clashing = action;
            }
        }
        if (clashingLine < 0) {
            return refused;
        }
        expected.keyBindings[clashing] = Settings{}.keyBindings[clashing];
        lineOf[clashing] = -1;
        ++refused;
    }
}

// Lines end at LF; a CR right before it (or before the end of the file) belongs to the line end.
Settings expectedAfterFile(const std::string& text, int& refusals) {
    Settings expected;
    std::array<long, playerActionCount> lineOf;
    lineOf.fill(-1);
    size_t start = 0;
    for (long number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        expected = expectedAfterLine(line, expected);
        if (const std::optional<size_t> action = boundAction(line)) {
            lineOf[*action] = number;
        }
        start = end + 1;
    }
    refusals = refuseClashes(expected, lineOf);
    return expected;
}

// Refusals are whole lines, each naming its place in the file and why.
int refusalLines(const std::string& said) {
    int lines = 0;
    std::istringstream stream(said);
    for (std::string line; std::getline(stream, line);) {
        if (line.compare(0, filePath.size() + 1, filePath + ":") != 0 ||
            line.find(" refused: ") == std::string::npos) {
            return -1;
        }
        ++lines;
    }
    return lines;
}

bool same(const Settings& a, const Settings& b) {
    return a.width == b.width && a.height == b.height && a.fullscreen == b.fullscreen &&
           a.framerate == b.framerate && a.music == b.music && a.soundfx == b.soundfx &&
           a.debugMode == b.debugMode && a.vsync == b.vsync && a.invertMouse == b.invertMouse &&
           a.mouseSensitivity == b.mouseSensitivity && a.fieldOfViewDegrees == b.fieldOfViewDegrees &&
           a.masterVolume == b.masterVolume && a.musicVolume == b.musicVolume &&
           a.effectsVolume == b.effectsVolume && a.pauseOnFocusLoss == b.pauseOnFocusLoss &&
           a.keyBindings == b.keyBindings && a.textScale == b.textScale && a.holdToRun == b.holdToRun &&
           a.padLookSpeedDegrees == b.padLookSpeedDegrees && a.invertPadLook == b.invertPadLook &&
           a.ghost == b.ghost && a.showTimer == b.showTimer && a.captions == b.captions;
}

// A binding the line changed names exactly the line's value and is no fixed key.
bool bindingsChangedOnlyToTheNamedKey(const std::string& line, const Settings& parsed) {
    const Settings defaults;
    const size_t separator = line.find('=');
    for (size_t action = 0; action < playerActionCount; ++action) {
        const int key = parsed.keyBindings[action];
        if (key == defaults.keyBindings[action]) {
            continue;
        }
        const char* name = keyName(key);
        if (separator == std::string::npos || name == nullptr || line.substr(separator + 1) != name ||
            isReservedKey(key)) {
            return false;
        }
    }
    return true;
}

void removeFile() { std::remove(filePath.c_str()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In the working directory (run.sh runs the fuzzer in its build folder).
    char path[] = "settings-fuzz-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0) {
        std::perror("mkstemp");
        std::abort();
    }
    close(descriptor);
    filePath = path;
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    Settings parsed;
    applySettingsLine(text, parsed);
    if (!same(parsed, expectedAfterLine(text, Settings{})) ||
        !bindingsChangedOnlyToTheNamedKey(text, parsed)) {
        std::fprintf(stderr, "applySettingsLine gave other values than the line defines\n");
        std::abort();
    }

    FILE* file = std::fopen(filePath.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("writing the settings file");
        std::abort();
    }
    settings = Settings{};
    std::ostringstream refusals;
    int expectedRefusals = 0;
    if (!loadSettingsFrom(filePath, refusals) || !same(settings, expectedAfterFile(text, expectedRefusals))) {
        std::fprintf(stderr, "loadSettingsFrom gave other values than the file defines\n");
        std::abort();
    }
    if (refusalLines(refusals.str()) != expectedRefusals) {
        std::fprintf(stderr, "loadSettingsFrom said other refusals than the file has: %s\n",
                     refusals.str().c_str());
        std::abort();
    }
    return 0;
}
