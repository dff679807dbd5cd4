/*
 * Builds each smaller level by averaging a block of source pixels per channel, with rounding, and
 * chains the levels by halving each new one until both sides reach 1.
 */
#include "render/MipmapChain.h"

#include <algorithm>
#include <cstddef>

namespace {

// The source rows or columns that the `index`-th of `halfSide` covers: two, or three for the last
// one of an odd side, or the one there is.
struct Span {
    int32_t first;
    int32_t last;
};

// Side 5 with halfSide 2 gives 0..1 and 2..4; side 4 gives 0..1 and 2..3; side 1 gives 0..0, so a
// side already at 1 keeps its single row or column.
Span spanOf(int32_t index, int32_t halfSide, int32_t side) {
    const int32_t first = std::min(2 * index, side - 1);
    const int32_t last = index + 1 == halfSide ? side - 1 : first + 1;
    return {first, last};
}

}  // namespace

RgbImage halvedImage(const unsigned char* rgbPixels, int32_t width, int32_t height) {
    RgbImage half;
    half.width = std::max(1, width / 2);
    half.height = std::max(1, height / 2);
    half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 3);
    const auto rowStart = [&](int32_t row) { return rgbPixels + static_cast<size_t>(row) * width * 3; };
    unsigned char* out = half.pixels.data();
    for (int32_t y = 0; y < half.height; ++y) {
        const Span rows = spanOf(y, half.height, height);
        for (int32_t x = 0; x < half.width; ++x) {
            const Span columns = spanOf(x, half.width, width);
            // With both sides odd, the last pixel covers a 3x3 block, so count runs from 1 to 9.
            const int32_t count = (rows.last - rows.first + 1) * (columns.last - columns.first + 1);
            for (int32_t channel = 0; channel < 3; ++channel) {
                int32_t sum = 0;
                for (int32_t row = rows.first; row <= rows.last; ++row) {
                    const unsigned char* source = rowStart(row) + channel;
                    for (int32_t column = columns.first; column <= columns.last; ++column) {
                        sum += source[column * 3];
                    }
                }
                *out++ = static_cast<unsigned char>((sum + count / 2) / count);
            }
        }
    }
    return half;
}

std::vector<RgbImage> mipmapChainBelow(const unsigned char* rgbPixels, int32_t width, int32_t height) {
    std::vector<RgbImage> levels;
    while (width > 1 || height > 1) {
        levels.push_back(halvedImage(rgbPixels, width, height));
        // The pointer is taken after push_back and used only by the next halvedImage call, before
        // the vector can grow again; a 5x3 image gives 2x1 and then 1x1.
        rgbPixels = levels.back().pixels.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}
