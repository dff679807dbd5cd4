/*
 * Wraps GLFW. The constructor sets the context hints and opens the window, full screen on the
 * primary monitor when asked. The frame clock reads glfwGetTime. The full-screen switch moves
 * between a monitor and windowedArea, which keeps the windowed place while full screen. The
 * destructor terminates GLFW for the whole process.
 */
#include "app/window/Window.h"

#include "app/window/WindowIdentity.h"
#include "core/Console.h"

#include <GLFW/glfw3.h>

#include <vector>

namespace {

// Empty when the window system cannot tell the monitor's mode.
ScreenArea monitorArea(GLFWmonitor* monitor) {
    // The position always comes from GLFW; width and height stay 0 when no video mode is known,
    // which centredIn and overlapArea treat as empty.
    ScreenArea area;
    glfwGetMonitorPos(monitor, &area.x, &area.y);
    if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
        area.width = mode->width;
        area.height = mode->height;
    }
    return area;
}

ScreenArea placedArea(GLFWwindow* handle) {
    ScreenArea area;
    glfwGetWindowPos(handle, &area.x, &area.y);
    glfwGetWindowSize(handle, &area.width, &area.height);
    return area;
}

}  // namespace

Window::Window(int width, int height, int framerate, bool fullscreen) : windowedArea{0, 0, width, height} {
    if (!glfwInit()) {
        fatalError("Failed to init glfw");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    hintWindowClass();
    // A framerate of 0 sets no refresh-rate hint, leaving GLFW's default.
    if (framerate != 0) {
        glfwWindowHint(GLFW_REFRESH_RATE, framerate);
    }
    // GLFW asserts on negative sizes instead of failing, so sizes below 1 never reach it.
    if (width > 0 && height > 0) {
        GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
        if (monitor != nullptr) {
            // Read before the window takes the monitor, which may switch it to a mode of this size.
            windowedArea = centredIn(monitorArea(monitor), width, height);
        }
        handle = glfwCreateWindow(width, height, "Corvalen", monitor, nullptr);
    }
    // The handle is also still null when the size was not positive, so both cases end the process
    // the same way.
    if (handle == nullptr) {
        glfwTerminate();
        fatalError("Failed to open window");
    }
    setWindowIcon(handle);
    glfwMakeContextCurrent(handle);
}

Window::~Window() { glfwTerminate(); }

void Window::restartFrameClock() { lastTime = glfwGetTime(); }

void Window::measureFrame() {
    const double now = glfwGetTime();
    // The first call without restartFrameClock counts from lastTime 0, the start of GLFW's clock
    // at glfwInit.
    deltaT = now - lastTime;
    lastTime = now;
}

void Window::enableVsync() { glfwSwapInterval(1); }

FramebufferSize Window::framebufferSize() const {
    FramebufferSize size;
    glfwGetFramebufferSize(handle, &size.width, &size.height);
    return size;
}

bool Window::isFullscreen() const { return glfwGetWindowMonitor(handle) != nullptr; }

void Window::toggleFullscreen() {
    GLFWmonitor* fullscreenMonitor = glfwGetWindowMonitor(handle);
    if (fullscreenMonitor != nullptr) {
        // Leaving full screen restores the place and size saved when it was entered, or the ones
        // computed at opening.
        glfwSetWindowMonitor(handle, nullptr, windowedArea.x, windowedArea.y, windowedArea.width,
                             windowedArea.height, GLFW_DONT_CARE);
        return;
    }
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    if (count == 0) {
        return;  // no monitor to fill: stay a window
    }
    std::vector<ScreenArea> areas;
    for (int i = 0; i < count; ++i) {
        areas.push_back(monitorArea(monitors[i]));
    }
    const ScreenArea placed = placedArea(handle);
    GLFWmonitor* monitor = monitors[monitorHolding(placed, areas)];
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (mode == nullptr) {
        return;
    }
    // Saved only once a mode is found, so a switch that gives up keeps the earlier windowed area.
    windowedArea = placed;
    glfwSetWindowMonitor(handle, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}
