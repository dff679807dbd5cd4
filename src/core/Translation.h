// The window's words in the player's language through GNU gettext: the "corvalen" text domain,
// chosen from the environment as GNU programs do, English where a catalogue or a string is missing.
// Console lines stay English and never go through it. Main thread; start before the first text.
#pragma once

#include <string>

// Picks the language from the environment and finds the catalogues under `localeFolder`
// (<folder>/<language>/LC_MESSAGES/corvalen.mo). Only the messages' and the characters' categories
// follow the environment, so numbers in files and on the console keep their point.
void startTranslations(const std::string& localeFolder);

// `english` in the player's language; `english` itself when there is no translation.
const char* translated(const char* english);

// The same for a word whose translation depends on where it stands (`context`, e.g. "end card"
// for the "Run" that is the whole run, not the run key).
const char* translatedIn(const char* context, const char* english);

// Marks a text for the catalogues where it is kept English and translated when shown (tables built
// before the language is known).
constexpr const char* translatable(const char* english) { return english; }

// printf's `format` filled in, however long a translation makes it.
std::string filledIn(const char* format, ...) __attribute__((format(printf, 1, 2)));
