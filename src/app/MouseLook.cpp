#include "app/MouseLook.h"

#include "app/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>

WindowCentre windowCentre(int windowWidth, int windowHeight) { return {windowWidth / 2, windowHeight / 2}; }

void lookFromCursor(Camera& camera, WindowCentre home, double cursorX, double cursorY, LookRate rate) {
    const float dx = static_cast<float>(cursorX - home.x) * rate.sensitivity;
    const float dy = static_cast<float>(cursorY - home.y) * rate.sensitivity;
    camera.mouseLook(dx, rate.inverted ? -dy : dy);
}

void mouseLook() {
    Window& window = *frameState.window;
    // Cursor positions are in screen units, so the window size decides the centre.
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window.handle, &width, &height);
    // Until a resize has settled the cursor stays where it was put: a turn by nothing.
    double cursorX = window.cursorHome.x;
    double cursorY = window.cursorHome.y;
    if (window.lookResize.settled(width, height)) {
        glfwGetCursorPos(window.handle, &cursorX, &cursorY);
    }
    lookFromCursor(currentCameraRef(), window.cursorHome, cursorX, cursorY,
                   LookRate{settings.mouseSensitivity, settings.invertMouse});
    // The cursor is disabled, so this position is virtual; putting it back at the centre keeps
    // it from running off.
    window.cursorHome = windowCentre(width, height);
    glfwSetCursorPos(window.handle, window.cursorHome.x, window.cursorHome.y);
}
