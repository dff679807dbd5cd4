#include "app/MouseLook.h"

#include "app/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"

#include <GLFW/glfw3.h>

WindowCentre lookFromCursor(Camera& camera, int windowWidth, int windowHeight, double cursorX,
                            double cursorY) {
    const WindowCentre centre{windowWidth / 2, windowHeight / 2};
    const float dx = static_cast<float>(cursorX - centre.x);
    const float dy = static_cast<float>(cursorY - centre.y);
    camera.mouseLook(dx, dy);
    return centre;
}

void mouseLook() {
    GLFWwindow* handle = frameState.window->handle;
    int width = 0;
    int height = 0;
    glfwGetWindowSize(handle, &width, &height);
    double cursorX = 0.0;
    double cursorY = 0.0;
    glfwGetCursorPos(handle, &cursorX, &cursorY);
    const WindowCentre centre = lookFromCursor(currentCameraRef(), width, height, cursorX, cursorY);
    // The cursor is disabled, so this position is virtual; recentring makes the next frame
    // measure only the motion since this one.
    glfwSetCursorPos(handle, centre.x, centre.y);
}
