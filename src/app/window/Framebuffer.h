// The size of the picture the window shows, in framebuffer pixels (more than the window's screen
// units on a HiDPI screen), and what the frame takes from it. Pure arithmetic, no GL.
#pragma once

struct FramebufferSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// A minimised window has no pixels: the frame runs but draws nothing.
bool canDraw(const FramebufferSize& size);

// Width over height for the projection; only for a size that canDraw.
float aspectRatio(const FramebufferSize& size);
