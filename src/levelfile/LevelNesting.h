// The bound on how deep a level file's text can nest, checked before toml++ sees it. toml++ walks
// the tables it builds by recursion, as deep as the text nests them, so a 256 KiB file of one
// dotted key "a.a.a..." overflows the stack. Every level of nesting needs a '.', '[' or '{' of its
// own, so the reader caps their count. Used by the reader; a pure function, any thread.
#pragma once

#include "levelfile/LevelDescription.h"

#include <optional>
#include <string_view>

// Where the first '.', '[' or '{' beyond maxLevelNestingMarks lies (columns in characters, as
// toml++ counts them); none when the text holds no more than that many.
std::optional<SourcePosition> markBeyondNestingBound(std::string_view text);
