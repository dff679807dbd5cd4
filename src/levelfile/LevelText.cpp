#include "levelfile/LevelText.h"

namespace {

constexpr char32_t invalidByte = 0xFFFFFFFF;

// Bytes in the UTF-8 sequence `lead` starts; 0 when no sequence starts with it.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    return (lead & 0xF8) == 0xF0 ? 4 : 0;
}

// The code point starting at `index` and how many bytes it takes; a byte that starts no valid UTF-8
// sequence is `invalidByte`, one byte long.
char32_t decodeAt(std::string_view text, size_t index, size_t& length) {
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto byte = [&](size_t offset) { return static_cast<unsigned char>(text[index + offset]); };
    const size_t expected = sequenceLength(byte(0));
    length = 1;
    if (expected == 0 || index + expected > text.size()) {
        return invalidByte;
    }
    if (expected == 1) {
        return byte(0);
    }
    char32_t codePoint = byte(0) & (0x7F >> expected);
    for (size_t offset = 1; offset < expected; ++offset) {
        if ((byte(offset) & 0xC0) != 0x80) {
            return invalidByte;
        }
        codePoint = (codePoint << 6) | (byte(offset) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallestOfLength[expected] || codePoint > 0x10FFFF || surrogate) {
        return invalidByte;
    }
    length = expected;
    return codePoint;
}

bool isControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

// Marks that move or reorder what follows them on a terminal or in the window.
bool isLayoutMark(char32_t codePoint) {
    return codePoint == 0x200E || codePoint == 0x200F || codePoint == 0x2028 || codePoint == 0x2029 ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

}  // namespace

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (size_t index = 0, length = 0; index < text.size(); index += length) {
        decodeAt(text, index, length);
        ++count;
    }
    return count;
}

bool holdsControlCharacter(std::string_view text, bool lineBreaksAllowed) {
    for (size_t index = 0, length = 0; index < text.size(); index += length) {
        const char32_t codePoint = decodeAt(text, index, length);
        if (codePoint != invalidByte && isControl(codePoint) && !(lineBreaksAllowed && codePoint == '\n')) {
            return true;
        }
    }
    return false;
}

std::string cleanForMessage(std::string_view text, size_t maxCharacters) {
    std::string clean;
    size_t characters = 0;
    for (size_t index = 0, length = 0; index < text.size(); index += length) {
        if (characters == maxCharacters) {
            return clean + "...";
        }
        const char32_t codePoint = decodeAt(text, index, length);
        const bool odd = codePoint == invalidByte || isControl(codePoint) || isLayoutMark(codePoint);
        clean += odd ? std::string_view("?") : text.substr(index, length);
        ++characters;
    }
    return clean;
}

std::string quotedForMessage(std::string_view value) {
    std::string quoted = "\"";
    for (const char character : cleanForMessage(value, 32)) {
        if (character == '"' || character == '\\') {
            quoted += '\\';
        }
        quoted += character;
    }
    return quoted + "\"";
}

std::string messageAt(const std::string& fileName, size_t line, size_t column, const std::string& reason) {
    // The name is the player's path, and may hold anything a path can: the message stays one line.
    constexpr size_t longestPath = 4096;
    return cleanForMessage(fileName, longestPath) + ":" + std::to_string(line) + ":" +
           std::to_string(column) + ": " + reason;
}
