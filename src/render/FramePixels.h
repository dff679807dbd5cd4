// The pixels of the picture being drawn, read back from the window's back buffer: what a screenshot
// saves. Needs the game's GL context current, main thread only; call it after the frame is drawn
// and before the buffers swap.
#pragma once

#include <cstdint>
#include <vector>

// `width` by `height` pixels from the back buffer's lower left corner as tightly packed 8-bit RGB,
// bottom row first. Alpha is left out: the window shows none.
std::vector<unsigned char> readFramePixels(int32_t width, int32_t height);
