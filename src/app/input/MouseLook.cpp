#include "app/input/MouseLook.h"

#include "app/window/Window.h"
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

bool mouseLook(bool windowFocused) {
    if (!windowFocused) {
        return false;
    }
    Window& window = *frameState.window;
    // Cursor positions are in screen units, so the window size decides the centre.
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window.handle, &width, &height);
    // The cursor was put at this centre last frame, unless the size changed; until a resize has
    // settled the cursor is taken to be still there: a turn by nothing.
    const WindowCentre centre = windowCentre(width, height);
    double cursorX = centre.x;
    double cursorY = centre.y;
    if (window.lookResize.settled(width, height)) {
        glfwGetCursorPos(window.handle, &cursorX, &cursorY);
    }
    lookFromCursor(currentCameraRef(), centre, cursorX, cursorY,
                   LookRate{settings.mouseSensitivity, settings.invertMouse});
    // The cursor is disabled, so this position is virtual; putting it back at the centre keeps
    // it from running off.
    glfwSetCursorPos(window.handle, centre.x, centre.y);
    return cursorX != centre.x || cursorY != centre.y;
}
