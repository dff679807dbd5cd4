/*
 * Switches GL blending and the scissor test for the level's passes.
 */
#include "render/DrawState.h"

#include <GL/glew.h>

#include <cmath>

void setBlending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void scissorTo(const ScreenRect& rect) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Whole pixels around the rectangle, so that no pixel it touches is cut off.
    const auto pixel = [&](float ndc, int axis, float (*round)(float)) {
        // Maps NDC to pixels. With a viewport 800 wide at x 0, an x of -0.5 gives (0.5)(0.5)(800)
        // = 200, and the viewport's offset is added. Minimum edges round down and maximum edges
        // round up.
        return static_cast<GLint>(round((ndc + 1.0f) * 0.5f * static_cast<float>(viewport[2 + axis]))) +
               viewport[axis];
    };
    const GLint left = pixel(rect.min.x, 0, std::floor);
    const GLint bottom = pixel(rect.min.y, 1, std::floor);
    const GLint right = pixel(rect.max.x, 0, std::ceil);
    const GLint top = pixel(rect.max.y, 1, std::ceil);
    glEnable(GL_SCISSOR_TEST);
    // glScissor takes a width and height, hence the differences of the rounded edges.
    glScissor(left, bottom, right - left, top - bottom);
}

void stopScissor() { glDisable(GL_SCISSOR_TEST); }
