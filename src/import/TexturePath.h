// Texture references as model files write them: split into pieces at every '.', and the check that
// keeps a reference inside the texture folders. Pure text functions, callable anywhere.
#pragma once

#include <string>
#include <vector>

// Pieces up to each '.', as a line reader with '.' as delimiter gives them: "a..b." gives a, "" and b.
std::vector<std::string> splitTexturePath(const std::string& path);

// Piece number `piece`, or the empty text when the path has fewer pieces.
std::string texturePathPiece(const std::vector<std::string>& pieces, size_t piece);

// False for absolute paths, drive letters and any ".." directory step.
bool isSafeTexturePath(const std::string& path);
