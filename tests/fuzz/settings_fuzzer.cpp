// Fuzzes the settings reader. Every input is applied once as a single line and once as a whole
// settings file; both must finish without a sanitizer report and give the values the file format
// defines, which are worked out here a second way (strtol for the integer rule).
#include "core/Settings.h"

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string filePath;

// Leading blanks, an optional sign and the leading digits, saturated to the int range.
int expectedInteger(const std::string& value) {
    const long long parsed = std::strtoll(value.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(parsed, INT_MIN, INT_MAX));
}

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
    return expected;
}

// Lines end at LF; a CR right before it (or before the end of the file) belongs to the line end.
Settings expectedAfterFile(const std::string& text) {
    Settings expected;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        expected = expectedAfterLine(line, expected);
        start = end + 1;
    }
    return expected;
}

bool same(const Settings& a, const Settings& b) {
    return a.width == b.width && a.height == b.height && a.fullscreen == b.fullscreen &&
           a.framerate == b.framerate && a.music == b.music && a.soundfx == b.soundfx &&
           a.debugMode == b.debugMode;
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
    if (!same(parsed, expectedAfterLine(text, Settings{}))) {
        std::fprintf(stderr, "applySettingsLine gave other values than the line defines\n");
        std::abort();
    }

    FILE* file = std::fopen(filePath.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("writing the settings file");
        std::abort();
    }
    settings = Settings{};
    if (!loadSettingsFrom(filePath) || !same(settings, expectedAfterFile(text))) {
        std::fprintf(stderr, "loadSettingsFrom gave other values than the file defines\n");
        std::abort();
    }
    return 0;
}
