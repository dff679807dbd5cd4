// Runner for the whole-game tests: opens the real game window (hidden is not possible for the
// game's own Window, so it runs on the test display) and runs tests that build real Games in it.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "app/window/GlLoader.h"
#include "app/window/Window.h"
#include "camera/Camera.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
Window* window = nullptr;
}

Window& gameTestWindow() { return *window; }

bool resizeTestWindow(int width, int height) {
    glfwSetWindowSize(window->handle, width, height);
    for (int attempt = 0; attempt < 200; ++attempt) {
        glfwPollEvents();
        const FramebufferSize size = window->framebufferSize();
        if (size.width == width && size.height == height) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void useQuietGameSettings() {
    settings = Settings{};
    settings.debugMode = true;
    settings.music = false;
    settings.soundfx = false;
    resetFrameState();
}

std::unique_ptr<Game> startQuietGame(const std::string& levelPath) {
    useQuietGameSettings();
    testing::internal::CaptureStdout();
    std::unique_ptr<Game> game(startGame(*window, {levelPath, levelPath}));
    testing::internal::GetCapturedStdout();
    return game;
}

void endQuietGame(std::unique_ptr<Game>& game) {
    testing::internal::CaptureStdout();
    game.reset();
    testing::internal::GetCapturedStdout();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Sounds play into OpenAL Soft's null output, in time as a player would hear them, on any
    // machine; an output chosen in the environment stays.
    setenv("ALSOFT_DRIVERS", "null", 0);
    settings = Settings{};
    window = new Window(800, 600, 0, false);
    initGl();
    glGetError();
    const int result = RUN_ALL_TESTS();
    delete window;
    return result;
}

void movePlayerTo(const glm::vec3& place) {
    Camera& camera = *cameraList.at(0);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(btVector3(place.x, place.y, place.z));
    camera.body->setWorldTransform(pose);
    camera.body->getMotionState()->setWorldTransform(pose);
    camera.body->setLinearVelocity(btVector3(0, 0, 0));
    // A body moved by hand is woken, as Bullet looks again only at bodies awake.
    camera.body->activate(true);
    camera.yaw = 180.0f;
    camera.pitch = 0.0f;
}

void sendInput(Game& game, const InputEvent& event) {
    game.input.push(event);
    game.handleQueuedInput();
}
