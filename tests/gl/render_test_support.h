// Helpers for the rendering GL tests: a scratch working directory with its own Textures/ tree,
// image files written on the fly, and standard output captured around a call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Makes a fresh temporary folder the working directory; puts the old one back, deletes the folder
// and empties the texture cache when it goes out of scope.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return scratch; }

private:
    std::filesystem::path previous;
    std::filesystem::path scratch;
};

// Writes an RGB PNG from 8-bit pixels, top row first, creating missing folders.
void writePngPixels(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

// Writes a PNG of one colour (0xRRGGBB).
void writePng(const std::string& path, int width, int height, uint32_t rgb);

// Writes a text or binary file as given, creating missing folders.
void writeFile(const std::string& path, const std::string& content);

// What `action` printed on standard output.
std::string capturedStdout(const std::function<void()>& action);

// The level's thirteen models as the asset generator writes them into the game folder.
struct GeneratedModel {
    const char* name;
    const char* file;
    int kind;
    bool skybox;
};
extern const GeneratedModel generatedModels[13];
