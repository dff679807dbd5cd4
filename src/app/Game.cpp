#include "app/Game.h"

#include "app/FrameState.h"
#include "app/KeyCallback.h"
#include "app/PlayerState.h"
#include "app/Window.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <iostream>

Game* game = nullptr;
PlayerState* playerState = nullptr;

Game::Game(Window* window) : player(new PlayerState), window(window) {
    playerState = player;
    frameState.window = window;
    game = this;
}

Game::~Game() {
    delete player;
    playerState = nullptr;
    if (game == this) {
        game = nullptr;
    }
}

void Game::mainLoop() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glfwSetInputMode(window->handle, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window->handle, &width, &height);
    glViewport(0, 0, width, height);
    if (!running) {
        return;
    }
    while (runFrame()) {
    }
}

bool Game::runFrame(std::optional<double> fixedDeltaT) {
    if (glfwWindowShouldClose(window->handle)) {
        return false;
    }
    if (ended) {
        std::cout << "Game Over" << std::endl;
        return false;
    }
    frameState.drawnObjects = 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (framePasses < 2) {
        ++framePasses;
    } else {
        frameState.deltaT = window->deltaT;
    }

    update();

    if (fixedDeltaT) {
        window->deltaT = *fixedDeltaT;
        window->lastTime += *fixedDeltaT;
    } else {
        window->measureFrame();
    }
    glfwSwapBuffers(window->handle);
    glfwPollEvents();
    return running;
}

void Game::update() {}

Game* startGame(Window& window) {
    Game* created = new Game(&window);
    glfwSetKeyCallback(window.handle, keyCallback);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return created;
}
