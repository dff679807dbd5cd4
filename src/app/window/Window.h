// The game window with its GL context, frame clock and full-screen switch. Owned by the program's
// entry for the whole run; its destructor shuts the window system down, so destroy it after every
// GL object. Main thread only.
#pragma once

#include "app/window/Framebuffer.h"
#include "app/window/ResizeSettling.h"
#include "app/window/ScreenArea.h"

struct GLFWwindow;

// A point of the window in screen coordinates, whole units (where mouse look puts the cursor).
struct WindowCentre {
    int x = 0;
    int y = 0;
};

class Window {
public:
    // Opens the window and makes its context current; ends the process when that fails.
    Window(int width, int height, int framerate, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Frame timing step: deltaT becomes the time since the previous call (since start-up the first time).
    void measureFrame();
    // The next measureFrame counts from now (after a pause, whose time is no frame's).
    void restartFrameClock();

    // Swap interval 1: each swap waits for the display's refresh.
    void enableVsync();

    FramebufferSize framebufferSize() const;

    // Full screen on the monitor that holds most of the window, at that monitor's current mode;
    // called again, the window returns to the size and place it had before.
    void toggleFullscreen();
    bool isFullscreen() const;

    double lastTime = 0.0;  // seconds
    double deltaT = 0.0;    // seconds
    GLFWwindow* handle = nullptr;
    // Mouse look's record of the window size: the cursor's offset from the centre counts only once a
    // resize has settled, so a window that changed its size does not turn the view.
    ResizeSettling lookResize;

private:
    // Screen coordinates, kept while full screen. A game that opens full screen gets the size it
    // asked for, centred on the desktop as it was before the window took the monitor.
    ScreenArea windowedArea;
};
