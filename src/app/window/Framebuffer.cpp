/*
 * Tells whether a frame can draw, and gives the projection's width-to-height ratio.
 */
#include "app/window/Framebuffer.h"

bool canDraw(const FramebufferSize& size) { return size.width > 0 && size.height > 0; }

float aspectRatio(const FramebufferSize& size) {
    return static_cast<float>(size.width) / static_cast<float>(size.height);
}
