#include "app/KeyCallback.h"

#include "app/Game.h"

#include <GLFW/glfw3.h>

void keyCallback(GLFWwindow*, int key, int, int /*action*/, int) {
    if (game == nullptr) {
        return;
    }
    // Escape ends the game on press, release and repeat alike.
    if (key == GLFW_KEY_ESCAPE) {
        game->ended = true;
        return;
    }
}
