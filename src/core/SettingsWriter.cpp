/*
 * Rewrites settings in the file's own text by splitting it into lines that each keep their own
 * line end, setting or appending one line per changed key, and joining them back unchanged
 * otherwise. readExisting decides whether a file is there and reads it; saveSettingValues makes
 * the folders for a missing one, then passes the rebuilt text to the atomic writer.
 * settingValuesToSave turns ids into name and value text beforehand, so writing needs no live
 * Settings.
 */
#include "core/SettingsWriter.h"

#include "core/AtomicFile.h"
#include "core/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

struct Line {
    std::string content;
    std::string end;  // "\n" or "\r\n"; the last line's may be "\r" or ""
};

// For example "a=1\r\nb=2" gives ("a=1", "\r\n") and ("b=2", ""); an empty text gives no lines,
// and a CR anywhere but before an LF or the end stays in the content.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        const size_t next = newline == std::string::npos ? text.size() : newline + 1;
        size_t contentEnd = newline == std::string::npos ? text.size() : newline;
        // The reader takes a CR before the LF, or before the end of the file, as part of the line end.
        if (contentEnd > start && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        lines.push_back({text.substr(start, contentEnd - start), text.substr(contentEnd, next - contentEnd)});
        start = next;
    }
    return lines;
}

bool hasNewline(const Line& line) { return !line.end.empty() && line.end.back() == '\n'; }

// The name must start the line and be followed at once by '='; a leading space or a space before
// '=' does not match, while "width=" with no value does.
bool setsKey(const Line& line, const std::string& key) {
    return line.content.size() > key.size() && line.content.compare(0, key.size(), key) == 0 &&
           line.content[key.size()] == '=';
}

std::string cannotRead(const std::string& path, const char* why) {
    return "cannot read '" + path + "': " + why;
}

// Reads the file to rewrite into `text`; one that is not there reads as empty, with `found` false.
// Returns "" or why it cannot be read.
std::string readExisting(const std::string& path, std::string& text, bool& found) {
    struct stat status {};
    // A stat failure other than ENOENT counts as found, so the read below reports it instead of
    // writing over a file that may exist.
    found = stat(path.c_str(), &status) == 0 || errno != ENOENT;
    if (!found) {
        return "";
    }
    const std::string why = whyNotReadableRegularFile(path);
    if (!why.empty()) {
        return cannotRead(path, why.c_str());
    }
    return readRegularFile(path, text) ? "" : cannotRead(path, std::strerror(EIO));
}

}  // namespace

std::string rewriteSettingsText(const std::string& original,
                                const std::vector<std::pair<std::string, std::string>>& changedValues) {
    std::vector<Line> lines = splitLines(original);
    // For example "a=1\r\nb=2" makes appended lines end in CRLF; a one-line file without an LF
    // falls back to LF.
    const std::string fileLineEnd =
        !lines.empty() && hasNewline(lines.front()) ? lines.front().end : std::string("\n");
    for (const auto& [key, value] : changedValues) {
        // Searching from the back finds the key's last line, the one whose value wins since lines
        // apply in order; earlier lines for it are left as they are.
        auto last = lines.rbegin();
        while (last != lines.rend() && !setsKey(*last, key)) {
            ++last;
        }
        if (last != lines.rend()) {
            last->content = key + "=" + value;
            continue;
        }
        // For example "a=1" with no end and a new key b gives "a=1\nb=2\n".
        if (!lines.empty() && !hasNewline(lines.back())) {
            // A lone CR becomes a CRLF rather than gaining a second line end.
            lines.back().end += lines.back().end == "\r" ? std::string("\n") : fileLineEnd;
        }
        lines.push_back({key + "=" + value, fileLineEnd});
    }
    std::string text;
    for (const Line& line : lines) {
        text += line.content;
        text += line.end;
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> settingValuesToSave(const std::vector<SettingId>& keys,
                                                                     const Settings& values) {
    std::vector<std::pair<std::string, std::string>> changedValues;
    for (const SettingId id : keys) {
        const SettingsKey& key = settingsKey(id);
        changedValues.emplace_back(key.name, settingValueText(key, values));
    }
    return changedValues;
}

std::string saveSettingValues(const std::string& path,
                              const std::vector<std::pair<std::string, std::string>>& changedValues) {
    if (changedValues.empty()) {
        return "";
    }
    std::string original;
    bool found = false;
    std::string why = readExisting(path, original, found);
    // A read failure leaves `why` set, so nothing is written; a missing file rewrites an empty
    // original, giving only the new lines.
    if (why.empty() && !found) {
        why = createFoldersFor(path);
    }
    return why.empty() ? writeFileAtomically(path, rewriteSettingsText(original, changedValues)) : why;
}

std::string saveChangedSettings(const std::string& path, const std::vector<SettingId>& changedKeys,
                                const Settings& values) {
    return saveSettingValues(path, settingValuesToSave(changedKeys, values));
}
