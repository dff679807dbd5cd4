// The program's command line: --help, --version, --level PATH, --levels and settings given as
// key=value. A
// pure reading of the arguments with no output; the program's entry acts on the result before
// anything starts, and applies its settings once the settings file is read.
#pragma once

#include "core/Settings.h"

#include <ostream>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Unknown, MissingValue };
    Action action = Action::Run;
    // key=value arguments in their order, applied after settings.conf by the file's line rules.
    std::vector<std::string> settingsLines;
    // Set when action is Unknown; for MissingValue, the option that lacks its value.
    std::string unknownArgument;
    // The level file to play alone, as given (the last --level wins); "" for the normal run.
    std::string levelPath;
    // --levels: the game opens on the menu's Levels page, the first level built behind it.
    bool openLevelsPage = false;
};

// Reads the arguments after the program name. The first --help (or -h), --version, argument that
// is neither an option nor key=value, or --level without a path decides the action; --level takes
// the next argument as its path (or the text after --level=); any other argument is a settings line.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// `path` as seen from `startFolder`, the working directory the game was started in: a relative path
// joined to it, an absolute one as it is. Either left as given when empty.
std::string pathFromFolder(const std::string& startFolder, const std::string& path);

// Applies the key=value arguments to `target` as one batch after the file (core/SettingsLines.h): a
// binding they give that clashes is refused and keeps the file's key, said in one line on `refusals`
// as "command line: keyUse=W refused: W is taken by Walk forward".
void applyCommandLineSettings(const CommandLine& commandLine, Settings& target, std::ostream& refusals);

// The usage text with every settings key, its default and its meaning; ends with a line break.
std::string usageText();

// The one line for an unknown argument, with the hint towards the usage text.
std::string unknownArgumentText(const std::string& argument);

// The one line for an option given without its value, with the same hint.
std::string missingValueText(const std::string& option);
