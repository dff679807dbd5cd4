// Fuzzes the best-times reader and writer. A text the reader takes must have each known time and
// each level id's and set key's time as the file format defines it, worked out here a second way (regular
// expressions and strtod), and what the game writes back for it must read as the same times and keep
// every other line in its order, byte for byte.
#include "core/BestTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Lines end at LF; a CR right before it belongs to the line end.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

const char* const timeKeys[] = {"level1", "level2", "run"};

std::optional<double>& timeOf(BestTimes& best, size_t key) {
    return key < 2 ? best.levelSeconds[key] : best.runSeconds;
}

// The time `value` gives when the reader takes it as one: a plain decimal from a millisecond to the
// longest record.
std::optional<double> timeIn(const std::string& value) {
    static const std::regex plainDecimal("[0-9]+(\\.[0-9]+)?");
    if (!std::regex_match(value, plainDecimal)) {
        return std::nullopt;
    }
    const double milliseconds = std::round(std::strtod(value.c_str(), nullptr) * 1000.0);
    if (milliseconds < 1.0 || milliseconds > static_cast<double>(longestRecordMilliseconds)) {
        return std::nullopt;
    }
    return milliseconds / 1000.0;
}

// The time a taken text's line `key=value` must have given.
double expectedSeconds(const std::string& value) {
    const std::optional<double> seconds = timeIn(value);
    if (!seconds) {
        fail("a time that is no plain decimal in range was taken");
    }
    return *seconds;
}

// The level id or set key ("outer.dock") a line gives a time to, or "" when it gives none: such a
// line whose value is no time is another version's, left alone.
std::string levelIdOf(const std::string& line) {
    static const std::regex levelIdKey("([a-z0-9_-]{1,32}(?:\\.[a-z0-9_-]{1,32})?)=([\\s\\S]*)");
    std::smatch match;
    if (!std::regex_match(line, match, levelIdKey)) {
        return "";
    }
    const std::string key = match[1];
    const bool gameKey =
        key == "version" || std::find(std::begin(timeKeys), std::end(timeKeys), key) != std::end(timeKeys);
    return gameKey || !timeIn(match[2]) ? "" : key;
}

bool setsTime(const std::string& line) {
    for (const char* key : timeKeys) {
        if (line.rfind(std::string(key) + "=", 0) == 0) {
            return true;
        }
    }
    return !levelIdOf(line).empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    BestTimes best;
    if (!parseBestTimes(text, best).empty()) {
        return 0;
    }
    if (text.back() != '\n') {
        fail("a text without its last line end was taken");
    }
    BestTimes expected;
    bool versionSeen = false;
    for (const std::string& line : linesOf(text)) {
        versionSeen = versionSeen || line.rfind("version=", 0) == 0;
        const std::string levelId = levelIdOf(line);
        if (!levelId.empty()) {
            (levelId.find('.') == std::string::npos ? expected.levelIdSeconds
                                                    : expected.setSeconds)[levelId] =
                expectedSeconds(line.substr(levelId.size() + 1));
        }
        for (size_t key = 0; key < 3; ++key) {
            const std::string prefix = std::string(timeKeys[key]) + "=";
            if (line.rfind(prefix, 0) == 0) {
                timeOf(expected, key) = expectedSeconds(line.substr(prefix.size()));
            }
        }
    }
    if (!versionSeen) {
        fail("a text without a version line was taken");
    }
    for (size_t key = 0; key < 3; ++key) {
        if (timeOf(best, key) != timeOf(expected, key)) {
            fail("the reader gave other times than the text defines");
        }
    }
    if (best.levelIdSeconds != expected.levelIdSeconds || best.setSeconds != expected.setSeconds) {
        fail("the reader gave other level ids' or sets' times than the text defines");
    }

    const std::string written = bestTimesText(text, best);
    BestTimes reread;
    if (!parseBestTimes(written, reread).empty()) {
        fail("the text written back was not taken");
    }
    for (size_t key = 0; key < 3; ++key) {
        if (timeOf(reread, key) != timeOf(best, key)) {
            fail("the text written back reads as other times");
        }
    }
    if (reread.levelIdSeconds != best.levelIdSeconds || reread.setSeconds != best.setSeconds) {
        fail("the text written back reads as other level ids' or sets' times");
    }
    std::vector<std::string> kept;
    for (const std::string& line : linesOf(text)) {
        if (!setsTime(line)) {
            kept.push_back(line);
        }
    }
    std::vector<std::string> keptInWritten;
    for (const std::string& line : linesOf(written)) {
        if (!setsTime(line)) {
            keptInWritten.push_back(line);
        }
    }
    if (kept != keptInWritten) {
        fail("the text written back lost or changed a line the game does not know");
    }
    return 0;
}
