/*
 * Opens the game window with an OpenGL 3.3 core-profile context and keeps the frame clock that
 * measureFrame advances once a frame. The constructor ends the process through fatalError when
 * GLFW or the window fails.
 */
#include "app/Window.h"

#include "core/Console.h"

#include <GLFW/glfw3.h>

Window::Window(int width, int height, int framerate, bool fullscreen) {
    if (!glfwInit()) {
        fatalError("Failed to init glfw");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // A framerate of 0 leaves the refresh rate to GLFW.
    if (framerate != 0) {
        glfwWindowHint(GLFW_REFRESH_RATE, framerate);
    }
    // GLFW asserts on negative sizes instead of failing, so sizes below 1 never reach it.
    if (width > 0 && height > 0) {
        GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
        handle = glfwCreateWindow(width, height, "Corvalen", monitor, nullptr);
    }
    // A rejected size leaves `handle` null, so both failure paths end here.
    if (handle == nullptr) {
        glfwTerminate();
        fatalError("Failed to open window");
    }
    glfwMakeContextCurrent(handle);
}

// glfwTerminate also destroys the window if it is still open.
Window::~Window() { glfwTerminate(); }

void Window::measureFrame() {
    const double now = glfwGetTime();
    deltaT = now - lastTime;
    lastTime = now;
}
