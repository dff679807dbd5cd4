/*
 * Text helpers for texture references: one splits a reference at '.', one picks a piece with an
 * empty default, and one turns down absolute, drive-letter and parent-directory paths.
 */
#include "import/TexturePath.h"

#include <sstream>

std::vector<std::string> splitTexturePath(const std::string& path) {
    std::vector<std::string> pieces;
    std::istringstream stream(path);
    std::string piece;
    // An empty path yields no pieces, and a trailing '.' adds none.
    while (std::getline(stream, piece, '.')) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::string texturePathPiece(const std::vector<std::string>& pieces, size_t piece) {
    return piece < pieces.size() ? pieces[piece] : std::string();
}

bool isSafeTexturePath(const std::string& path) {
    if (path.empty()) {
        return true;
    }
    // A colon anywhere fails the path, not only in a drive prefix.
    if (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) {
        return false;
    }
    size_t stepStart = 0;
    // "<=" keeps the empty step after a trailing separator. Only a step that is exactly ".."
    // fails, so "a/../b" fails but "..x" passes.
    while (stepStart <= path.size()) {
        const size_t stepEnd = path.find_first_of("/\\", stepStart);
        const size_t length = (stepEnd == std::string::npos ? path.size() : stepEnd) - stepStart;
        if (path.compare(stepStart, length, "..") == 0) {
            return false;
        }
        if (stepEnd == std::string::npos) {
            break;
        }
        stepStart = stepEnd + 1;
    }
    return true;
}
