/*
 * Prints the per-frame console report. It shows the frame time and the drawn-object count when
 * their toggles are on, then at most one OpenGL error. reportFrameCounters and glErrorMessage need
 * no GL context, while reportGlError reads the error flag from the current context.
 */
#include "app/debug/FrameReport.h"

#include "app/window/Window.h"
#include "core/FrameState.h"

#include <iostream>

void frameReport() {
    reportFrameCounters(frameState.window->deltaT);
    reportGlError();
}

void reportFrameCounters(double windowDeltaT) {
    if (frameState.showFrameTime) {
        std::cout << "deltaT: " << windowDeltaT * 1000.0 << "ms" << std::endl;
    }
    // The count is printed only when it differs from the last one printed, so a steady scene does
    // not repeat the line every frame.
    if (frameState.showDrawnObjects && frameState.drawnObjects != frameState.lastReportedDrawnObjects) {
        frameState.lastReportedDrawnObjects = frameState.drawnObjects;
        std::cout << "draw " << frameState.drawnObjects << " Objects" << std::endl;
    }
}

const char* glErrorMessage(GLenum error) {
    switch (error) {
        case GL_NO_ERROR:
            return nullptr;
        case GL_INVALID_ENUM:
            return "GL: enum argument out of range.";
        case GL_INVALID_VALUE:
            return "GL: Numeric argument out of range.";
        case GL_INVALID_OPERATION:
            return "GL: Operation illegal in current state.";
        case GL_OUT_OF_MEMORY:
            return "GL: Not enough memory left to execute command.";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL: Framebuffer object is not complete.";
        default:
            // Codes outside the listed ones still get a line, so no error passes without output.
            return "GL: Unknown error.";
    }
}

void reportGlError() {
    // Each glGetError call takes one error flag, so any other pending errors are printed by later
    // frames.
    const char* message = glErrorMessage(glGetError());
    if (message != nullptr) {
        std::cerr << message << std::endl;
    }
}
