// Settings lines read as one batch: the lines of a settings file, or the command line's key=value
// arguments after it. Each line applies in order by the file's rules; the key bindings are checked
// only once all of them have, so two lines that swap keys are fine. Start-up only, main thread.
#pragma once

#include "core/Settings.h"

#include <ostream>
#include <string>
#include <vector>

// A line without its line end, and where it stands for a refusal: "settings.conf:7", "command line".
struct SettingsLine {
    std::string text;
    std::string place;
};

// Applies `lines` to `target` in order, then refuses the bindings that would leave an action out of
// reach: of two actions on one key, the one whose line came later (an action no line set counts as
// earliest), and a pause key the menu uses (core/KeyNames.h isMenuKey). A refused action gets back
// the key it had before these lines, and the check runs again until nothing clashes; each action is
// refused at most once. Every refusal is one line on `refusals`:
// "settings.conf:7: keyUse=W refused: W is taken by Walk forward".
void applySettingsLines(const std::vector<SettingsLine>& lines, Settings& target, std::ostream& refusals);
