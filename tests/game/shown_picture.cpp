#include "shown_picture.h"

// Kept apart from the game's headers: Xlib's names (None, Bool, Window...) clash with them.
#include <X11/Xutil.h>

// GLFW's own accessors, declared here because glfw3native.h also wants the XRandR headers.
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
}

namespace {

// The colour channel `mask` selects, scaled to 8 bits.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const unsigned long maximum = mask >> shift;
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

std::vector<unsigned char> shownPicture(GLFWwindow* glfwWindow, int32_t width, int32_t height) {
    Display* display = glfwGetX11Display();
    const Window window = glfwGetX11Window(glfwWindow);
    if (display == nullptr || window == 0 || width <= 0 || height <= 0) {
        return {};
    }
    // Every request the swap sent has been carried out before the picture is asked for.
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, height - 1 - y);
            unsigned char* rgb = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            rgb[0] = channel(pixel, image->red_mask);
            rgb[1] = channel(pixel, image->green_mask);
            rgb[2] = channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return pixels;
}
