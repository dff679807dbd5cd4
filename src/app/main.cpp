// Program entry: settings, window, GL loader, the game and its main loop, then teardown.
#include "app/Game.h"
#include "app/GlLoader.h"
#include "app/Window.h"
#include "core/Console.h"
#include "core/Settings.h"
#include "core/StartupFiles.h"

#include <GL/glew.h>

#include <iostream>

int main() {
    if (!loadStartupSettings(std::cerr)) {
        std::cout << "Can't load 'settings.conf'\n" << std::endl;
        consolePause();
        return -1;
    }
    Window* window = new Window(settings.width, settings.height, settings.framerate, settings.fullscreen);
    initGl();
    glGetError();  // the loader may leave an error flag behind

    Game* game = startGame(*window);
    if (!game->running) {
        game->running = true;
        game->mainLoop();
    }
    if (!settings.debugMode) {
        consolePause();
    }
    delete game;
    delete window;
    return 0;
}
