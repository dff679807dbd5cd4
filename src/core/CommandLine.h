// The program's command line: --help, --version and settings given as key=value. A pure reading
// of the arguments with no output; the program's entry acts on the result before anything starts,
// and applies its settings once the settings file is read.
#pragma once

#include "core/Settings.h"

#include <ostream>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Unknown };
    Action action = Action::Run;
    // key=value arguments in their order, applied after settings.conf by the file's line rules.
    std::vector<std::string> settingsLines;
    std::string unknownArgument;  // set when action is Unknown
};

// Reads the arguments after the program name. The first --help (or -h), --version or argument
// that is neither an option nor key=value decides the action; any other argument is a settings line.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Applies the key=value arguments to `target` as one batch after the file (core/SettingsLines.h): a
// binding they give that clashes is refused and keeps the file's key, said in one line on `refusals`
// as "command line: keyUse=W refused: W is taken by Walk forward".
void applyCommandLineSettings(const CommandLine& commandLine, Settings& target, std::ostream& refusals);

// The usage text with every settings key, its default and its meaning; ends with a line break.
std::string usageText();

// The one line for an unknown argument, with the hint towards the usage text.
std::string unknownArgumentText(const std::string& argument);
