// Extra gamepad mappings in SDL's format (gamecontrollerdb.txt, SDL_GAMECONTROLLERCONFIG): where the
// file is, which lines can be used, and feeding them one by one so each bad line is said once. No
// GLFW here; the reader (app/GamepadReader.h) hands in the call that adds a line. Any thread.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

// Why a mapping line cannot be used, for the console; empty when it can. A line is the pad's GUID
// (32 hexadecimal digits), its name and a comma, then key:value fields, each value of a button,
// stick or trigger an element of the pad: b<n>, a<n> (optionally +a, -a, a~) or h<hat>.<mask>.
// GLFW's limits hold too: lines under 1024 characters, names under 128, no range before a key.
std::string mappingLineProblem(std::string_view line);

// Gives every mapping line of `text` to `add`, skipping blank lines and # comments. A line
// mappingLineProblem rejects, or `add` refuses, is skipped and said in one line on `errors`:
// "Gamepad mapping skipped: <source> line <n>: <why>". Returns how many lines were added.
int addMappingLines(const std::string& text, const std::string& source,
                    const std::function<bool(const std::string& line)>& add, std::ostream& errors);

// The player's gamecontrollerdb.txt: in the folder of the settings file at `settingsPath`
// ("settings.conf" of a game folder gives the working directory's); "" when there is no settings path.
std::string gamepadMappingsPath(const std::string& settingsPath);
