/*
 * Reads, merges, updates and writes the player's best times, each rounded to the millisecond.
 * Every key falls in one of three groups, always tested in the same order. First come the fixed
 * first-set keys, reached by index through timeKey and timeSlot. Next come set keys, two level ids
 * joined by a dot, kept in setSeconds. Last come lone level ids, kept in levelIdSeconds. A finish
 * goes through takeKeyedTime: bestSecondsFor reads the current best, takeTime weighs it and
 * keepBest stores a better one. parseBestTimes fills a separate BestTimes and hands it over only
 * when the whole text passes, and bestTimesText gives rewriteSettingsText the formatted lines to
 * set.
 */
#include "core/BestTimes.h"

#include "core/SettingsWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The version this game writes; a later one is read as well, its other lines kept.
constexpr int fileVersion = 1;
// Used as the starting text when there is no file yet; its version line passes parseVersion, so a
// freshly written file parses back.
constexpr char newFileText[] =
    "# Corvalen best times in seconds; the game rewrites this file\n"
    "version=1\n";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only lowercase and no '.', so a set key's one dot always splits it into two ids unambiguously.
bool isLevelIdCharacter(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || c == '_' || c == '-'; }

// Wider than a level id's characters (uppercase and '.'), so a later version's keys still pass the
// key=value check and can be skipped instead of refused.
bool isKeyCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' || c == '.';
}

// Digits, optionally a point and more digits: what the game writes, and nothing a reader might take
// two ways (no sign, exponent, spaces, "inf" or "nan").
bool isPlainDecimal(const std::string& text) {
    // Worked cases: "12.5" stops at '.' with i = 2, then the digit 5 passes, so true; "12." fails
    // because i + 1 equals the size; ".5" fails because no digit comes first.
    size_t i = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i == 0) {
        return false;
    }
    if (i == text.size()) {
        return true;
    }
    if (text[i] != '.' || i + 1 == text.size()) {
        return false;
    }
    for (++i; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

// Rounds to whole milliseconds, so "83.4126" becomes 83413 ms and returns 83.413. The fixed format
// matches exactly what isPlainDecimal allowed, and a number too large for a double makes
// from_chars report an error and is refused.
std::optional<double> parseSeconds(const std::string& text) {
    double value = 0.0;
    if (!isPlainDecimal(text) ||
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ec !=
            std::errc()) {
        return std::nullopt;
    }
    const double milliseconds = std::round(value * 1000.0);
    // Both ends are inclusive: "0.0004" rounds to 0 ms and is refused, while "0.001" is the
    // shortest time taken.
    if (!(milliseconds >= 1.0 && milliseconds <= static_cast<double>(longestRecordMilliseconds))) {
        return std::nullopt;
    }
    // Dividing the rounded count back gives the same value secondsText writes, so a time read and
    // then written round-trips.
    return milliseconds / 1000.0;
}

// The leading-digit test is needed because from_chars for int accepts a '-'. The end-pointer test
// refuses trailing text such as "1x". An int overflow sets ec. Versions below fileVersion, such as
// "0", are refused, while "2" is kept.
std::optional<int> parseVersion(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    if (text.empty() || !isDigit(text.front()) || result.ec != std::errc() || result.ptr != end ||
        value < fileVersion) {
        return std::nullopt;
    }
    return value;
}

// Fixed notation with three decimals never writes an exponent, which isPlainDecimal would refuse;
// 178.532 is written as "178.532".
std::string secondsText(double seconds) {
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

// The times the file knows: each level's, then the run's.
constexpr size_t knownTimeCount = firstSetKeyedLevels + 1;

// Index 0 gives "level1", index 1 gives "level2", and index firstSetKeyedLevels (2) gives "run".
std::string timeKey(size_t index) {
    return index < firstSetKeyedLevels ? "level" + std::to_string(index + 1) : std::string("run");
}

// The known time's index for `key`, knownTimeCount when it is none.
size_t knownTimeIndex(const std::string& key) {
    // Compares against each built key in turn; for an unknown key such as "deep" it runs off the
    // end and returns knownTimeCount (3).
    size_t index = 0;
    while (index < knownTimeCount && timeKey(index) != key) {
        ++index;
    }
    return index;
}

// One template serves both const and mutable BestTimes and returns a reference to the slot. Every
// index from firstSetKeyedLevels up maps to runSeconds, so callers keep index below
// knownTimeCount.
template <typename Times>  // BestTimes, const or not
auto& timeSlot(Times& best, size_t index) {
    return index < firstSetKeyedLevels ? best.levelSeconds[index] : best.runSeconds;
}

// Weighs one measured time against its best; returns whether the best changed.
bool takeTime(std::optional<double>& best, bool recordsOn, const MeasuredTime& measured, TimeNews& news) {
    // Clearing first means no field survives from an earlier finish. The measured seconds are
    // reported even with records off, while previousBest then stays empty.
    news = TimeNews{};
    news.seconds = measured.seconds;
    if (!recordsOn) {
        return false;
    }
    news.previousBest = best;
    // A level with no measured time, such as a skipped one, never counts, whatever its flag says.
    news.countsForRecord = measured.countsForRecord && measured.seconds;
    // Only strictly faster wins: a best of 61.250 against a measured 61.250 is no new best.
    news.newBest = news.countsForRecord && (!best || *measured.seconds < *best);
    if (news.newBest) {
        best = measured.seconds;
    }
    return news.newBest;
}

// Routes in the same order as bestSecondsFor, so a time stored here is read back from the same
// place.
void keepBest(BestTimes& best, const std::string& key, double seconds) {
    const size_t index = knownTimeIndex(key);
    if (index != knownTimeCount) {
        timeSlot(best, index) = seconds;
    } else if (isSetKey(key)) {
        best.setSeconds[key] = seconds;
    } else {
        best.levelIdSeconds[key] = seconds;
    }
}

// takeTime for the best kept under `key`.
bool takeKeyedTime(BestTimes& best, const std::string& key, bool recordsOn, const MeasuredTime& measured,
                   TimeNews& news) {
    // Works on a copy so a map entry fits takeTime's optional. The copy is written back only when
    // it changed, so a key never gains an entry from a time that did not count.
    std::optional<double> keyBest = bestSecondsFor(best, key);
    const bool changed = takeTime(keyBest, recordsOn, measured, news);
    if (changed) {
        keepBest(best, key, *keyBest);
    }
    return changed;
}

// Keys only in `other` are added; on equal times the value already in `into` stays.
void keepBetter(std::map<std::string, double>& into, const std::map<std::string, double>& other) {
    for (const auto& [key, seconds] : other) {
        const auto kept = into.find(key);
        if (kept == into.end() || seconds < kept->second) {
            into[key] = seconds;
        }
    }
}

}  // namespace

// The first set's levels from index firstSetKeyedLevels on fall back to the set form. For example,
// set "outer" with level "dock" gives "outer.dock", and first-set index 0 gives "level1".
std::string setLevelKey(bool firstSet, const std::string& setId, size_t levelIndex,
                        const std::string& levelId) {
    return firstSet && levelIndex < firstSetKeyedLevels ? timeKey(levelIndex) : setId + "." + levelId;
}

// timeKey(firstSetKeyedLevels) is the run's fixed key.
std::string setRunKey(bool firstSet, const std::string& setId) {
    return firstSet ? timeKey(firstSetKeyedLevels) : setId + ".run";
}

// Splits at the first dot. A level id cannot hold '.', so "a.b.c" fails on its second part.
// "outer.run" passes because "run" has level-id characters, and "outer." fails on the empty part.
bool isSetKey(const std::string& key) {
    const size_t dot = key.find('.');
    return dot != std::string::npos && isLevelId(key.substr(0, dot)) && isLevelId(key.substr(dot + 1));
}

// Known keys answer from their slot even when empty; other keys look in the map their form picks.
std::optional<double> bestSecondsFor(const BestTimes& best, const std::string& key) {
    const size_t index = knownTimeIndex(key);
    if (index != knownTimeCount) {
        return timeSlot(best, index);
    }
    const std::map<std::string, double>& times = isSetKey(key) ? best.setSeconds : best.levelIdSeconds;
    const auto kept = times.find(key);
    return kept != times.end() ? std::optional<double>(kept->second) : std::nullopt;
}

// Starts from `first`; each fixed slot takes second's time when first has none or second's is
// smaller, and the maps follow the same rule through keepBetter.
BestTimes betterOfEach(const BestTimes& first, const BestTimes& second) {
    BestTimes better = first;
    for (size_t index = 0; index < knownTimeCount; ++index) {
        std::optional<double>& slot = timeSlot(better, index);
        const std::optional<double>& other = timeSlot(second, index);
        if (other && (!slot || *other < *slot)) {
            slot = other;
        }
    }
    keepBetter(better.levelIdSeconds, second.levelIdSeconds);
    keepBetter(better.setSeconds, second.setSeconds);
    return better;
}

// Uppercase, '.', an empty text and texts longer than maxLevelIdLength are all refused.
bool isLevelId(const std::string& text) {
    return !text.empty() && text.size() <= maxLevelIdLength &&
           std::all_of(text.begin(), text.end(), isLevelIdCharacter);
}

// A set key already fails here, because its dot is no level-id character.
std::string whyLevelIdKeepsNoBest(const std::string& levelId) {
    if (!isLevelId(levelId)) {
        return "'" + levelId + "' is no level id";
    }
    // "version" and the fixed keys would collide with the file's own lines.
    if (levelId == "version" || knownTimeIndex(levelId) != knownTimeCount) {
        return "the level id '" + levelId + "' is the game's own";
    }
    return "";
}

std::string parseBestTimes(const std::string& text, BestTimes& best) {
    // Refusing empty text here also keeps the later text.back() in range.
    if (text.empty()) {
        return "the file is empty";
    }
    BestTimes parsed;
    std::vector<std::string> keysSeen;
    size_t start = 0;
    // Blank and '#' lines are counted as well, so an error names the line as it stands in the
    // file.
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        // find gives npos on a last line without '\n'; clamping to the size ends that line there,
        // and start then passes the end and stops the loop.
        const size_t newline = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, newline - start);
        start = newline + 1;
        // Accepts Windows line ends.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t firstShown = line.find_first_not_of(" \t");
        // Spaces and tabs may come before '#', but a key line with leading spaces then fails the
        // key-character test.
        if (firstShown == std::string::npos || line[firstShown] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber);
        const size_t equals = line.find('=');
        // equals == 0 is an empty key; an empty value is left for the checks below.
        if (equals == std::string::npos || equals == 0 ||
            !std::all_of(line.begin(), line.begin() + equals, isKeyCharacter)) {
            return where + " is not key=value";
        }
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        const size_t timeIndex = knownTimeIndex(key);
        const std::optional<double> seconds = parseSeconds(value);
        const bool setKey = isSetKey(key);
        const bool levelIdKey = whyLevelIdKeepsNoBest(key).empty();
        // A key of none of the groups, for example "Volume" with its uppercase, is another
        // version's line and is skipped unchecked.
        if (key != "version" && timeIndex == knownTimeCount && !levelIdKey && !setKey) {
            continue;
        }
        // Once even for a level id's line that holds no time: a rewrite sets the one line of a key.
        if (std::find(keysSeen.begin(), keysSeen.end(), key) != keysSeen.end()) {
            return where + " repeats " + key;
        }
        keysSeen.push_back(key);
        // A level's time only when it reads as one: a later version's other keys stay as they are.
        if ((levelIdKey || setKey) && !seconds) {
            continue;
        }
        // The version line is checked but not stored, since only its presence and form matter.
        if (key == "version") {
            if (!parseVersion(value)) {
                return where + ": version is not a whole number from 1";
            }
            continue;
        }
        // Only the fixed keys reach here without a time, because level-id and set keys without one
        // were already skipped.
        if (!seconds) {
            return where + ": " + key + " is not a time in seconds";
        }
        if (setKey) {
            parsed.setSeconds[key] = *seconds;
        } else if (levelIdKey) {
            parsed.levelIdSeconds[key] = *seconds;
        } else {
            // timeIndex is below knownTimeCount here, since the other groups were handled above.
            timeSlot(parsed, timeIndex) = seconds;
        }
    }
    // The game writes every line whole, so a file without its last line end was cut short.
    if (text.back() != '\n') {
        return "the last line is cut short";
    }
    // Required even when the file holds no times at all.
    if (std::find(keysSeen.begin(), keysSeen.end(), "version") == keysSeen.end()) {
        return "no version line";
    }
    // Assigned only now, so every earlier return leaves the caller's best untouched.
    best = parsed;
    return "";
}

// Lines are ordered as the fixed keys by index, then level ids, then set keys, each map in its
// sorted key order.
std::string bestTimesText(const std::string& original, const BestTimes& best) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (size_t index = 0; index < knownTimeCount; ++index) {
        if (const std::optional<double>& seconds = timeSlot(best, index)) {
            lines.emplace_back(timeKey(index), secondsText(*seconds));
        }
    }
    for (const auto& [levelId, seconds] : best.levelIdSeconds) {
        // A line the parser would refuse would cost the player the whole file at the next start.
        if (whyLevelIdKeepsNoBest(levelId).empty()) {
            lines.emplace_back(levelId, secondsText(seconds));
        }
    }
    for (const auto& [key, seconds] : best.setSeconds) {
        // Checked again for the same reason as the level ids above.
        if (isSetKey(key)) {
            lines.emplace_back(key, secondsText(seconds));
        }
    }
    // An empty original starts from newFileText, so the version line is always there.
    return rewriteSettingsText(original.empty() ? newFileText : original, lines);
}

// finish.level counts from 1. A run length that differs from the keys, or a level outside
// 1..levels, returns false and leaves `news` as it was.
bool takeLevelFinish(BestTimes& best, bool recordsOn, const LevelFinish& finish, const RunKeys& keys,
                     RunNews& news) {
    const size_t levels = keys.levels.size();
    if (static_cast<size_t>(finish.runLevels) != levels || finish.level < 1 ||
        static_cast<size_t>(finish.level) > levels) {
        return false;
    }
    // resize keeps the entries of levels that already ended in this run.
    news.levels.resize(levels);
    const size_t index = static_cast<size_t>(finish.level - 1);
    bool changed = takeKeyedTime(best, keys.levels[index], recordsOn, finish.levelTime, news.levels[index]);
    // The run's time is weighed only with the last level. For example, with two keys, a finish of
    // level 2 gives index 1 and also takes the run.
    if (index + 1 == levels) {
        // The call comes before `|| changed`, so it runs even when the level's best already
        // changed.
        changed = takeKeyedTime(best, keys.run, recordsOn, finish.runTime, news.run) || changed;
    }
    return changed;
}

SingleLevelNews takeSingleLevelFinish(BestTimes& best, bool recordsOn, const std::string& levelId,
                                      const MeasuredTime& measured) {
    SingleLevelNews news;
    const std::string why = whyLevelIdKeepsNoBest(levelId);
    // With records off nothing is said, since no best would be kept anyway.
    if (recordsOn && !why.empty()) {
        news.notKept = "Best time not kept: " + why;
    }
    // A refused id is weighed with records off, so its time is still reported but never stored.
    takeKeyedTime(best, levelId, recordsOn && why.empty(), measured, news.time);
    return news;
}

// The key is used as given, with no level-id check; setLevelKey is expected to have built it.
SingleLevelNews takeChosenLevelFinish(BestTimes& best, bool recordsOn, const std::string& key,
                                      const MeasuredTime& measured) {
    SingleLevelNews news;
    takeKeyedTime(best, key, recordsOn, measured, news.time);
    return news;
}
