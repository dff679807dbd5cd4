/*
 * Walks the text once and counts every '.', '[' and '{', even inside strings and comments. It
 * returns the position of the first such mark past maxLevelNestingMarks. The count is taken over
 * the whole file, not the depth, so it bounds the depth from above.
 */
#include "levelfile/LevelNesting.h"

#include "levelfile/LevelFile.h"

std::optional<SourcePosition> markBeyondNestingBound(std::string_view text) {
    size_t marks = 0;
    SourcePosition at{1, 0};
    for (const char byte : text) {
        // A UTF-8 continuation byte (10xxxxxx) belongs to the character before it and leaves the
        // column unmoved, so a two-byte 'é' advances the column by one.
        const bool continuesCharacter = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
        if (!continuesCharacter) {
            ++at.column;
        }
        if (byte == '.' || byte == '[' || byte == '{') {
            if (++marks > maxLevelNestingMarks) {
                return at;
            }
        }
        if (byte == '\n') {
            ++at.line;
            at.column = 0;
        }
    }
    return std::nullopt;
}
