// Text rules of the level reader: counting characters, spotting control characters in what a level
// file names itself, and making any text from a file safe to show in a one-line message. Used by the
// reader; pure functions, any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Unicode code points in UTF-8 text; a byte that is not valid UTF-8 counts as one.
size_t characterCount(std::string_view text);

// Whether `text` holds a C0 or C1 control character or DEL; a line feed is allowed when
// `lineBreaksAllowed`.
bool holdsControlCharacter(std::string_view text, bool lineBreaksAllowed);

// `text` cut to `maxCharacters` (then "..." follows), with control characters, line and bidi
// formatting marks and invalid bytes each shown as '?'.
std::string cleanForMessage(std::string_view text, size_t maxCharacters);

// A value from the file as a message names it: cleaned, cut to 32 characters and in double quotes,
// with '"' and '\' inside escaped by a backslash.
std::string quotedForMessage(std::string_view value);

// "<fileName>:<line>:<column>: <reason>", the file name cleaned as cleanForMessage does.
std::string messageAt(const std::string& fileName, size_t line, size_t column, const std::string& reason);
