// PNG files made from 8-bit RGB pixels with libpng: the screenshots. The picture is encoded into
// memory and then written whole, so a failure part way leaves no cut file. No GL; libpng keeps no
// process-wide state, so any thread may call these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes `width` by `height` tightly packed RGB pixels given bottom row first, as GL reads a
// framebuffer; the file holds them top row first, as PNG wants. Returns an empty string with the
// file's bytes in `png`, otherwise why not.
std::string encodePng(int32_t width, int32_t height, const std::vector<unsigned char>& rgbBottomRowFirst,
                      std::string& png);

// Encodes the pixels and writes them to `path` through writeFileAtomically, creating missing
// folders first. Returns an empty string, or why the file was not written.
std::string writePngFile(const std::string& path, int32_t width, int32_t height,
                         const std::vector<unsigned char>& rgbBottomRowFirst);
