/*
 * Runs the game from start to end. startGame builds a Game, the physics world and the level, and
 * sets GL state; mainLoop then calls runFrame until it returns false. Each frame reads the
 * framebuffer, updates mouse look, movement, physics and the player, draws the level in two passes
 * with the head-up display, and draws the overlay. finishFrame then times, swaps and polls. A
 * next-level request raised during a frame is carried out only after that frame's swap. Once the
 * game has ended, frames show only the end card, and then the loop stops.
 */
#include "app/Game.h"

#include "app/FrameReport.h"
#include "app/Framebuffer.h"
#include "app/KeyCallback.h"
#include "app/MouseLook.h"
#include "app/MovementActions.h"
#include "app/PlayerRules.h"
#include "app/Window.h"
#include "audio/SoundEngine.h"
#include "audio/SoundPlayback.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "physics/BulletPhysics.h"
#include "physics/PlayerBody.h"
#include "render/OpenGLDebugDrawer.h"
#include "scene/SceneObject.h"
#include "scenephysics/MyFilterCallback.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>

#include <iostream>

Game* game = nullptr;

namespace {

// Sets the global playerState as well as returning it, so the member `player` and the global share
// one object; `hud(player)` sees it only because `player` is declared before `hud`.
PlayerState* createPlayerState() {
    playerState = new PlayerState;
    return playerState;
}

// The viewport and every camera's projection take the framebuffer's size, so the picture fills
// the window whatever its shape.
void followFramebuffer(const FramebufferSize& framebuffer) {
    glViewport(0, 0, framebuffer.width, framebuffer.height);
    for (Camera* camera : cameraList) {
        camera->aspectRatio = aspectRatio(framebuffer);
    }
}

}  // namespace

// Two cameras go onto the global cameraList, each with the settings' field of view; `game` is set
// last, once everything else is in place.
Game::Game(Window* window) : player(createPlayerState()), hud(player), window(window) {
    for (int i = 0; i < 2; ++i) {
        Camera* camera = new Camera;
        camera->fieldOfView = settings.fieldOfViewDegrees;
        cameraList.push_back(camera);
    }
    frameState.window = window;
    game = this;
}

Game::~Game() {
    BulletPhysics::exitPhysics();
    for (Camera* camera : cameraList) {
        delete camera;
    }
    // Cleared rather than left with dangling entries, so a later Game starts with no cameras and no
    // held walking keys.
    cameraList.clear();
    currentCamera = 0;
    forgetHeldWalks();
    level.reset();
    soundEngine.reset();
    // `hud` goes with the members after this body; it only reads the player state while drawing.
    delete player;
    playerState = nullptr;
    // Cleared only while it still points here, so destroying an older Game cannot unset a newer
    // one's pointer.
    if (game == this) {
        game = nullptr;
    }
}

void Game::buildScene() {
    level = std::make_unique<Level>();
    level->currentLevel = 1;
    level->levelCount = 2;
    std::cout << "Building Scene" << std::endl;
    level->loadShaders();
    level->loadModels();
    level->buildArchitecture();
    level->initScene();
    startSound(soundEngine);
}

void Game::mainLoop() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glfwSetInputMode(window->handle, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // Start from the centre, so wherever the pointer happened to be does not turn the first view;
    // the poll takes in the pointer motion that capturing the cursor causes.
    glfwPollEvents();
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window->handle, &width, &height);
    const WindowCentre centre = windowCentre(width, height);
    glfwSetCursorPos(window->handle, centre.x, centre.y);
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
    // An ended game plays out its end card one frame per pass; once the card no longer shows, the
    // next pass prints Game Over and stops the loop.
    if (ended && endCard.showing()) {
        showEndCard(fixedDeltaT);
        return running;
    }
    if (ended) {
        std::cout << "Game Over" << std::endl;
        return false;
    }
    frameState.drawnObjects = 0;
    // Read every frame, so a resize, a full-screen switch or a HiDPI screen is followed at once.
    const FramebufferSize framebuffer = window->framebufferSize();
    const bool drawing = canDraw(framebuffer);
    // When the framebuffer cannot be drawn, the frame still updates, reports and swaps, so game
    // time and events go on; only GL drawing is skipped.
    if (drawing) {
        followFramebuffer(framebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The first frame's window time spans the whole start-up, so the first two frames stand still.
    if (framePasses < 2) {
        ++framePasses;
    } else {
        frameState.deltaT = window->deltaT;
    }

    update();

    // If playerStep ended the game during this frame's update, the world is not drawn; the next
    // pass goes to the end card.
    if (drawing && !ended) {
        level->render(0);
        hud.root->draw(0);
        if (!ended) {
            level->render(1);
            hud.root->draw(0);
        }
    }
    if (drawing) {
        drawPhysicsDebugLines();
        if (!ended) {
            drawOverlay(framebuffer);
        }
    }
    frameReport();
    finishFrame(fixedDeltaT);

    // Runs after the swap and poll, so the level is rebuilt between frames rather than part-way
    // through one; the flag is cleared either way.
    if (frameState.nextLevelRequested) {
        nextLevel();
        frameState.nextLevelRequested = false;
    }
    return running;
}

void Game::finishFrame(std::optional<double> fixedDeltaT) {
    // With a fixed step, lastTime moves by the same amount as deltaT; otherwise the real elapsed
    // time is measured.
    if (fixedDeltaT) {
        window->deltaT = *fixedDeltaT;
        window->lastTime += *fixedDeltaT;
    } else {
        window->measureFrame();
    }
    // Polling after the swap runs the key and pointer callbacks, so their effects are seen in the
    // next frame.
    glfwSwapBuffers(window->handle);
    glfwPollEvents();
}

void Game::drawOverlay(const FramebufferSize& framebuffer) {
    OverlayFrame frame;
    frame.framebufferWidth = framebuffer.width;
    frame.framebufferHeight = framebuffer.height;
    frame.showHelp = frameState.showHelp;
    frame.showFrameTime = frameState.showFrameTime;
    frame.showDrawnObjects = frameState.showDrawnObjects;
    frame.drawnObjects = frameState.drawnObjects;
    frame.level = level->currentLevel;
    frame.levelCardAgeSeconds = levelCardAgeSeconds;
    frame.useHint = useHint.current();
    frame.airLow = counterIsLow(player->air, player->maxAir);
    frame.energyLow = counterIsLow(player->energy, player->maxEnergy);
    // The frame counter takes the raw window frame time, not frameState.deltaT.
    overlay.countFrame(window->deltaT);
    overlay.drawPlaying(frame);
}

void Game::showEndCard(std::optional<double> fixedDeltaT) {
    const FramebufferSize framebuffer = window->framebufferSize();
    if (canDraw(framebuffer)) {
        followFramebuffer(framebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        overlay.drawEndCard(endCard, framebuffer.width, framebuffer.height);
    }
    reportGlError();
    finishFrame(fixedDeltaT);
    endCard.advance(window->deltaT);
}

void Game::update() {
    // Game time, which runFrame holds for the first two frames; physics, the roll turn and the
    // player step all advance by it.
    const double deltaT = frameState.deltaT;
    mouseLook();
    // The free camera moves with the raw window frame time, not deltaT.
    runMovementActions(static_cast<float>(window->deltaT));
    currentCameraRef().updateTurn(static_cast<float>(deltaT));
    BulletPhysics::stepPhysics(deltaT);
    playerStep(deltaT);
}

void Game::playerStep(double deltaT) {
    if (ended) {
        return;
    }
    level->update(deltaT);
    stepPlayerCounters(*player, level->flashlight->on, deltaT, settings.debugMode);
    playedSeconds += deltaT;
    levelCardAgeSeconds += deltaT;
    hud.updateBars();
    hud.airBar->opacity = hudBarOpacity(player->air, player->maxAir, playedSeconds);
    hud.energyBar->opacity = hudBarOpacity(player->energy, player->maxEnergy, playedSeconds);
    // A death ends the game with the out-of-air card carrying the total played time; runFrame's
    // next pass shows that card.
    if (player->dead) {
        ended = true;
        endCard.show(EndCard::Kind::OutOfAir, playedSeconds);
    }
}

void Game::toggleFlashlight() {
    playFlashlightClick(soundEngine);
    switchFlashlight(*player, level->flashlight->on);
}

void Game::nextLevel() {
    // A quit or a death wins over a next-level request that comes in the same frame.
    if (ended) {
        return;
    }
    // Example: on level 1 of 2 the count becomes 2 and the scene is rebuilt; on level 2 it becomes
    // 3, past levelCount, so the game ends instead.
    level->currentLevel += 1;
    const bool rebuilt = level->currentLevel <= level->levelCount;
    if (rebuilt) {
        BulletPhysics::clearWorld();
        level->scene.reset();
        level->initScene();
    }
    ended = !rebuilt;

    Camera& camera = currentCameraRef();
    camera.position = cameraStartPosition;
    camera.roll = 0.0f;
    camera.rollTarget = 0.0f;
    camera.pitch = 0.0f;
    camera.yaw = 180.0f;
    bindPlayerCamera();

    if (ended) {
        endCard.show(EndCard::Kind::Congratulations, playedSeconds);
        std::cout << "Congratulations, you have finished the game..." << std::endl;
    } else {
        levelCardAgeSeconds = 0.0;
        std::cout << "You finished the Level" << std::endl;
        std::cout << "Loading next level ..." << std::endl;
    }
}

// The Game is made first, so its cameras and player state exist before the physics world is set up
// and the player camera is bound. The key callback is installed only after buildScene, because
// commands such as the flashlight read `level`.
Game* startGame(Window& window) {
    Game* created = new Game(&window);
    BulletPhysics::initPhysics(new BulletPhysics::MyFilterCallback());
    createDebugDrawer(*BulletPhysics::dynamicsWorld);
    bindPlayerCamera();
    created->buildScene();
    glfwSetKeyCallback(window.handle, keyCallback);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return created;
}
