// The game window with its GL context and frame clock. Owned by the program's entry for the
// whole run; its destructor shuts the window system down, so destroy it after every GL object.
#pragma once

struct GLFWwindow;

class Window {
public:
    // Opens the window and makes its context current; ends the process when that fails.
    Window(int width, int height, int framerate, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Frame timing step: deltaT becomes the time since the previous call (since start-up the first time).
    void measureFrame();

    double lastTime = 0.0;  // seconds
    double deltaT = 0.0;    // seconds
    GLFWwindow* handle = nullptr;
};
