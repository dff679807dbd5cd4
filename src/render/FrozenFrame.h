// A copy of a finished picture kept on the GPU, so a still scene (the paused game) is shown again
// by one copy instead of being drawn again. Owns a framebuffer object and its colour buffer; created
// and destroyed while the game's GL context is current, main thread only.
#pragma once

#include <GL/glew.h>

#include <cstdint>

class FrozenFrame {
public:
    FrozenFrame() = default;
    ~FrozenFrame();
    FrozenFrame(const FrozenFrame&) = delete;
    FrozenFrame& operator=(const FrozenFrame&) = delete;

    // Copies the colour of the window's back buffer, `width` by `height` pixels from its corner.
    void capture(int32_t width, int32_t height);
    // Whether a copy of exactly this size is held.
    bool holds(int32_t width, int32_t height) const;
    // Copies the held picture back into the window's back buffer.
    void show() const;
    // Forgets the picture (the scene moved on); the buffers stay for the next capture.
    void forget() { held = false; }

private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
    int32_t heldWidth = 0;
    int32_t heldHeight = 0;
    bool held = false;
};
