// The smaller levels of a texture's mipmap chain, made on the CPU: each level a 2x2 box average of
// the one above. Under a software GL driver this is many times quicker than glGenerateMipmap, which
// draws every level. Plain arithmetic, no GL: any thread.
#pragma once

#include <cstdint>
#include <vector>

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<unsigned char> pixels;  // tightly packed 8-bit RGB rows
};

// The next level below `rgbPixels`: half as wide and high (rounded down, at least 1); each pixel the
// rounded mean of the up to four it covers, so an odd last row or column folds into its neighbour.
RgbImage halvedImage(const unsigned char* rgbPixels, int32_t width, int32_t height);

// Every level below the `width` × `height` image down to 1x1, largest first; none for a 1x1 image.
std::vector<RgbImage> mipmapChainBelow(const unsigned char* rgbPixels, int32_t width, int32_t height);
