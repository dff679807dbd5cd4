// Console helpers for the game's fatal paths. Any thread may print; fatalError ends the process.
#pragma once

#include <string>

// Waits for Enter, but only when standard input is a terminal, so scripts and CI never hang.
void consolePause();

// Prints the message and a line break, pauses the console and exits with status -1.
[[noreturn]] void fatalError(const std::string& message);
