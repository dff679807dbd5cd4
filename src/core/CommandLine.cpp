/*
 * Turns the arguments into a CommandLine value and builds the texts printed about them.
 * parseCommandLine walks the arguments once, left to right. It returns at the first argument that
 * decides a non-run action, so later ones are never read. Settings lines are only collected there.
 * applyCommandLineSettings applies them later, labelling each with its source and leaving every
 * rule to applySettingsLines. usageText lists each settings key with its default, read from a
 * default-built Settings.
 */
#include "core/CommandLine.h"

#include "core/Settings.h"
#include "core/SettingsLines.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr char levelOption[] = "--level";
constexpr char levelOptionWithValue[] = "--level=";
constexpr char levelsOption[] = "--levels";

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // rfind at position 0 is a prefix test: "--level=x" matches, while "--levels" matches
        // neither form and reaches its own check below.
        if (argument == levelOption || argument.rfind(levelOptionWithValue, 0) == 0) {
            std::string path;
            if (argument != levelOption) {
                // sizeof counts the terminating null, hence minus 1; "--level=" leaves an empty
                // path and so a MissingValue.
                path = argument.substr(sizeof levelOptionWithValue - 1);
            } else if (at + 1 < arguments.size()) {
                path = arguments[++at];  // as getopt does: the next argument, whatever it looks like
            }
            // Also reached when a bare "--level" is the last argument.
            if (path.empty()) {
                result.action = CommandLine::Action::MissingValue;
                // Names the bare option even when the "--level=" form was given.
                result.unknownArgument = levelOption;
                return result;
            }
            // A later --level overwrites an earlier one.
            result.levelPath = path;
            continue;
        }
        if (argument == levelsOption) {
            result.openLevelsPage = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            result.action = CommandLine::Action::ShowHelp;
            return result;
        }
        if (argument == "--version") {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        }
        // An option never sets a key, so a mistyped "--width=1280" is not silently ignored.
        if (argument.empty() || argument[0] == '-' || argument.find('=') == std::string::npos) {
            result.action = CommandLine::Action::Unknown;
            result.unknownArgument = argument;
            return result;
        }
        // Kept as given, even one such as "=5"; the settings line rules decide what it means.
        result.settingsLines.push_back(argument);
    }
    return result;
}

void applyCommandLineSettings(const CommandLine& commandLine, Settings& target, std::ostream& refusals) {
    std::vector<SettingsLine> lines;
    for (const std::string& argument : commandLine.settingsLines) {
        lines.push_back({argument, "command line"});
    }
    applySettingsLines(lines, target, refusals);
}

std::string pathFromFolder(const std::string& startFolder, const std::string& path) {
    if (startFolder.empty() || path.empty()) {
        return path;
    }
    // Joining with an absolute `path` replaces the folder, so absolute paths come out as given.
    return (std::filesystem::path(startFolder) / path).string();
}

std::string usageText() {
    std::string text =
        "Usage: corvalen [--help] [--version] [--level PATH] [--levels] [key=value ...]\n"
        "\n"
        "Reads settings.conf in the working directory, then applies each key=value argument by\n"
        "the same rules, so `corvalen width=1280 height=720` opens a 1280x720 window.\n"
        "\n"
        "Options:\n"
        "  --help, -h   show this text\n"
        "  --version    show the version\n"
        "  --level PATH play the level file PATH alone\n"
        "  --levels     open on the menu's Levels page\n"
        "\n"
        "Settings (key=default  meaning):\n";
    const Settings defaults;
    std::vector<std::string> assignments;
    size_t widest = 0;
    for (const SettingsKey& key : settingsKeys()) {
        assignments.push_back(std::string(key.name) + "=" + settingValueText(key, defaults));
        // Tracks the longest "key=default" text for the column of meanings.
        widest = std::max(widest, assignments.back().size());
    }
    for (size_t i = 0; i < assignments.size(); ++i) {
        // widest + 2 - size is always at least 2: for widest 20 and an assignment of 12, ten
        // spaces follow. Indexes line up because both loops run over settingsKeys() in the same
        // order.
        text += "  " + assignments[i] + std::string(widest + 2 - assignments[i].size(), ' ') +
                settingsKeys()[i].meaning + "\n";
    }
    text +=
        "\n"
        "Booleans are on only when the value is exactly true; unknown keys are ignored.\n"
        "Keys to press go by name (W, 3, Space, Left Shift, Keypad 5); Escape, F1 to F12, 1, 2,\n"
        "Page Up, Page Down and Pause are fixed. Of two actions on one key the later line is refused,\n"
        "and so is a pause key the menu uses (arrows, Enter, Keypad Enter, Space).\n";
    return text;
}

std::string unknownArgumentText(const std::string& argument) {
    return "corvalen: unknown option '" + argument + "' (see corvalen --help)";
}

std::string missingValueText(const std::string& option) {
    return "corvalen: option '" + option + "' needs a value (see corvalen --help)";
}
