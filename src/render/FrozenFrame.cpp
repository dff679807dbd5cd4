/*
 * Keeps a copy of the back buffer in a framebuffer object that it owns, with one RGBA8
 * renderbuffer as colour. `capture` creates the GL names on its first call and sets up storage
 * only when the size changes, then blits the window's colour into the copy. `show` blits the copy
 * back. Callers check `holds` before `show`, because `show` copies whatever size was held last.
 */
#include "render/FrozenFrame.h"

// GL ignores a delete of name 0, so a frame that never captured needs no special case.
FrozenFrame::~FrozenFrame() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
}

void FrozenFrame::capture(int32_t width, int32_t height) {
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The first capture at, say, 800x600 differs from the held 0x0, so storage is set up then.
    // Later captures at the same size reuse it.
    if (width != heldWidth || height != heldHeight) {
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        heldWidth = width;
        heldHeight = height;
    }
    // GL_FRAMEBUFFER bound both targets to the copy. This points only the read target back at the
    // window, so the blit goes from the window into the copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER to 0 gives the window back both the read and the draw target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    held = true;
}

bool FrozenFrame::holds(int32_t width, int32_t height) const {
    return held && width == heldWidth && height == heldHeight;
}

void FrozenFrame::show() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, heldWidth, heldHeight, 0, 0, heldWidth, heldHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
