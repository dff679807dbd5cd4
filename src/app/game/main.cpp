// Program entry: command line, settings, window, GL loader, the game and its main loop, then teardown.
#include "app/game/Game.h"
#include "app/gamepad/GamepadReader.h"
#include "app/window/GlLoader.h"
#include "app/window/Window.h"
#include "core/CommandLine.h"
#include "core/Console.h"
#include "core/Settings.h"
#include "core/StartupFiles.h"
#include "core/Translation.h"
#include "render/Texture.h"
#include "render/TexturesAhead.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <filesystem>
#include <iostream>
#include <memory>

namespace {

// The working directory the game was started in; "" when it cannot be told (removed meanwhile).
std::string startFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
            std::cout << usageText() << std::flush;
            return 0;
        case CommandLine::Action::ShowVersion:
            std::cout << "corvalen " << CORVALEN_VERSION << std::endl;
            return 0;
        case CommandLine::Action::Unknown:
            std::cerr << unknownArgumentText(commandLine.unknownArgument) << std::endl;
            return 2;
        case CommandLine::Action::MissingValue:
            std::cerr << missingValueText(commandLine.unknownArgument) << std::endl;
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    // Installed, the start-up moves into the shipped files' folder, so the player's path is fixed
    // first; messages name the file as the player gave it.
    const LevelFileToPlay levelFile{pathFromFolder(startFolder(), commandLine.levelPath),
                                    commandLine.levelPath};
    if (!loadStartupSettings(std::cerr)) {
        std::cout << "Can't load 'settings.conf'\n" << std::endl;
        consolePause();
        return -1;
    }
    startTranslations(startupLocaleFolder());
    applyCommandLineSettings(commandLine, settings, std::cerr);
    // Decoded beside the window's opening and the level build.
    auto texturesAhead = std::make_unique<TexturesAhead>(textureQualityFolder());
    Window* window = new Window(settings.width, settings.height, settings.framerate, settings.fullscreen);
    if (settings.vsync) {
        window->enableVsync();
    }
    loadGamepadMappings(std::cerr);
    initGl();
    glGetError();  // the loader may leave an error flag behind

    Game* game = startGame(*window, levelFile);
    texturesAhead.reset();
    game->loadBestTimes(playerDataFolderFromEnvironment());
    game->findPlayerLevelSets(playerDataFolderFromEnvironment());
    if (commandLine.openLevelsPage) {
        game->openLevelsPage();
    }
    if (!game->running) {
        game->running = true;
        game->mainLoop();
    }
    // Nothing answers the window's events while the console waits for Enter, so it goes first.
    glfwHideWindow(window->handle);
    if (!settings.debugMode) {
        consolePause();
    }
    delete game;
    delete window;
    return 0;
}
