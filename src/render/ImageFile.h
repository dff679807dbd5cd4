// Image files decoded into 8-bit pixels by DevIL, for the textures and the window's icon. No GL, so
// it may run before any window exists. DevIL's state is process-wide, so its calls here take turns:
// any thread may decode. The library starts on the first decode; releaseImageLibrary shuts it down
// until the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class PixelLayout {
    RgbBottomRowFirst,  // what GL textures take
    RgbaTopRowFirst,    // what window icons take
};

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<unsigned char> pixels;  // tightly packed rows
};

enum class DecodeResult {
    Decoded,
    Unreadable,     // not a readable regular file, or not an image DevIL can read
    Unconvertible,  // read, but DevIL could not convert it to the layout
};

DecodeResult decodeImageFile(const std::string& fileName, PixelLayout layout, DecodedImage& image);

void releaseImageLibrary();
