/*
 * Sends mouse movement, left-button presses and releases, and scrolling to the pause menu, after
 * converting the cursor from window pixels to framebuffer pixels. Each callback does nothing
 * unless a game exists and is paused, so in play the pointer is left to mouse look. Every menu
 * result goes through answerMenu, except a button release, which only ends the pointer press.
 */
#include "app/MenuPointer.h"

#include "app/Game.h"

#include <GLFW/glfw3.h>

namespace {

// Null when there is no game or it is not paused; the callbacks then do nothing.
Game* pausedGame() { return game != nullptr && game->flow == FlowState::Paused ? game : nullptr; }

// The cursor in framebuffer pixels, where the menu is laid out; on HiDPI screens the two differ.
FramebufferPoint pointer(GLFWwindow* window) {
    double cursorX = 0.0;
    double cursorY = 0.0;
    glfwGetCursorPos(window, &cursorX, &cursorY);
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    return cursorInFramebuffer(cursorX, cursorY, windowWidth, windowHeight, framebufferWidth,
                               framebufferHeight);
}

}  // namespace

void cursorMoveCallback(GLFWwindow* window, double, double) {
    if (Game* paused = pausedGame()) {
        const FramebufferPoint at = pointer(window);
        paused->answerMenu(paused->menu.movePointer(paused->menuLayout(), at.x, at.y));
    }
}

void mouseButtonCallback(GLFWwindow* window, int button, int action, int) {
    Game* paused = pausedGame();
    if (paused == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    if (action == GLFW_RELEASE) {
        paused->menu.releasePointer();
        return;
    }
    const FramebufferPoint at = pointer(window);
    paused->answerMenu(paused->menu.pressPointer(paused->menuLayout(), at.x, at.y));
}

// Only the vertical offset is passed on; horizontal scrolling is ignored.
void scrollCallback(GLFWwindow* window, double, double yOffset) {
    if (Game* paused = pausedGame()) {
        const FramebufferPoint at = pointer(window);
        paused->answerMenu(paused->menu.scrollWheel(paused->menuLayout(), at.x, at.y, yOffset));
    }
}
