/*
 * Runs the game one frame at a time. startGame creates the Game, sets up physics and builds the
 * scene; mainLoop then calls runFrame until it returns false. runFrame draws the end card, the
 * paused menu or the playing world according to `flow`. handle(FlowEvent) moves between these
 * states through nextFlowState and does the work of entering and leaving the pause. Settings,
 * screenshots, best times and ghosts are written on fileWorker; their completion callbacks report
 * failures as notices. The globals playerState, cameraList and frameState are set here and cleared
 * again in the destructor.
 */
#include "app/game/Game.h"

#include "app/debug/FrameReport.h"
#include "app/game/LiveSettings.h"
#include "app/game/PlayerRules.h"
#include "app/game/Screenshot.h"
#include "app/gamepad/GamepadReader.h"
#include "app/gamepad/GamepadSticks.h"
#include "app/input/MouseLook.h"
#include "app/input/MovementActions.h"
#include "app/window/Framebuffer.h"
#include "app/window/Window.h"
#include "audio/SoundEngine.h"
#include "audio/SoundPlayback.h"
#include "camera/CameraList.h"
#include "core/CpuTime.h"
#include "core/FrameState.h"
#include "core/PlayerState.h"
#include "core/ScreenshotNames.h"
#include "core/Settings.h"
#include "core/SettingsWriter.h"
#include "core/StartupFiles.h"
#include "core/StartupTimes.h"
#include "core/Translation.h"
#include "level/GhostFigure.h"
#include "level/Level.h"
#include "level/ShippedLevels.h"
#include "physics/BulletPhysics.h"
#include "physics/PlayerBody.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/OpenGLDebugDrawer.h"
#include "scene/Animation.h"
#include "scene/SceneObject.h"
#include "scenephysics/MyFilterCallback.h"
#include "scenephysics/UseRay.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <future>
#include <iostream>
#include <memory>
#include <utility>

namespace {

// Called from the constructor's initialiser, so the global `playerState` and `player` hold the
// same object, which the destructor deletes.
PlayerState* createPlayerState() {
    playerState = new PlayerState;
    return playerState;
}

// The viewport and every camera's projection take the framebuffer's size, so the picture fills
// the window whatever its shape.
void followFramebuffer(const FramebufferSize& framebuffer) {
    // The framebuffer size is in pixels, which on a HiDPI screen differs from the window size used
    // for the cursor.
    glViewport(0, 0, framebuffer.width, framebuffer.height);
    for (Camera* camera : cameraList) {
        camera->aspectRatio = aspectRatio(framebuffer);
    }
}

// Long enough that a paused game costs next to nothing, short enough that a lost event is not noticed.
constexpr double pausedWaitSeconds = 0.25;
// 30 frames a second while another window has the focus.
constexpr double unfocusedFrameSeconds = 1.0 / 30.0;
// 60 pad readings a second while the menu waits with a gamepad connected.
constexpr double pausedPadReadingSeconds = 1.0 / 60.0;
// How long a notice such as a failed save stays in the window; a saved screenshot's is shorter.
constexpr double noticeSeconds = 5.0;
// How long the timer shows the split of the level just finished.
constexpr double splitSeconds = 4.0;
// The notice time for a screenshot that was saved; a failed one uses noticeSeconds.
constexpr double screenshotNoticeSeconds = 2.0;
// The notice time for a gamepad that has just connected.
constexpr double gamepadNoticeSeconds = 2.0;
// How long quitting waits for the file writes still pending: a stuck disk does not hold the game.
constexpr double fileWriteWaitSeconds = 5.0;

}  // namespace

Game::Game(Window* window)
    : player(createPlayerState()), hud(player), window(window), gamepadSource(readGamepad) {
    // Two cameras, both with the settings' field of view. The ghost records cameraList.at(0), and
    // F6 switches between them.
    for (int i = 0; i < 2; ++i) {
        Camera* camera = new Camera;
        camera->fieldOfView = settings.fieldOfViewDegrees;
        cameraList.push_back(camera);
    }
    // The free functions, such as frameReport, reach the window through frameState.
    frameState.window = window;
}

Game::~Game() {
    // Write callbacks capture `this`, so pending writes are finished before any member they touch
    // is destroyed.
    waitForFileWrites();
    BulletPhysics::exitPhysics();
    for (Camera* camera : cameraList) {
        delete camera;
    }
    // Cleared rather than left with dangling entries, so a later Game starts with no cameras and no
    // held walking keys.
    cameraList.clear();
    currentCamera = 0;
    forgetHeldWalks();
    ghostFigure.reset();
    level.reset();
    soundEngine.reset();
    // `hud` goes with the members after this body; it only reads the player state while drawing.
    delete player;
    // Cleared so nothing keeps pointing at the deleted state.
    playerState = nullptr;
}

void Game::buildScene(const LevelFileToPlay& alone) {
    // The future's end waits for the thread, whichever way this is left.
    std::future<std::unique_ptr<SoundEngine>> openingSound = std::async(std::launch::async, [] {
        const StartupStep timed(&StartupTimes::soundMs);
        return openGameSoundEngine();
    });
    level = std::make_unique<Level>();
    level->currentLevel = 1;
    std::optional<LevelDescription> played;
    // An empty path means no single level file was given, so the first set is played.
    if (!alone.path.empty()) {
        // Watched from before the read, so a save made meanwhile is seen.
        levelFileWatch.emplace(alone.path);
        played = readPlayedLevelFile(alone);
    }
    // The shipped sets are loaded even for a single file, so the menu can still offer them.
    shippedLevelSets = loadLevelSets();
    levelSets = shippedLevelSets.sets;
    skippedLevelSets = shippedLevelSets.skipped;
    if (played) {
        std::cout << "Playing level " << played->id << " from " << alone.shownName << std::endl;
        level->levels = {std::move(*played)};
        level->levelCount = 1;
        levelFileName = alone.shownName;
        runClock = RunClock(1);
    } else {
        // `played` is empty here because no file was given or reading it failed; either way the
        // game falls back to set 0 without a watch.
        levelFileWatch.reset();
        takeSetRun(0);
    }
    std::cout << "Building Scene" << std::endl;
    // Shaders come first because the ghost figure below needs simpleShader.
    level->loadShaders();
    level->loadModels();
    level->buildArchitecture();
    level->initScene();
    // After the level's start-up lines, which stay as they were.
    ghostFigure = std::make_unique<GhostFigure>(level->simpleShader.get());
    setSoundLevels(soundLevelsFrom(settings));
    // The start-up door sound belongs to no door in particular, so it has no side.
    captions.add(
        {captionForSound(doorSoundName), nullptr, std::nullopt, startSound(soundEngine, openingSound.get())});
    startLevelGhost();
}

void Game::findPlayerLevelSets(const std::string& dataFolder) {
    // The folder is kept so lookAtPlayerLevelSets can scan it again later.
    playerDataFolder = dataFolder;
    lookAtPlayerLevelSets();
    for (const SkippedSet& skipped : skippedLevelSets) {
        std::cerr << "Level set left out: " << skipped.reason << std::endl;
    }
}

void Game::lookAtPlayerLevelSets() {
    LevelSetDiscovery found =
        withPlayerLevelSets(shippedLevelSets, playerDataFolder.empty() ? "" : playerDataFolder + "/levels");
    levelSets = std::move(found.sets);
    skippedLevelSets = std::move(found.skipped);
}

void Game::takeSetRun(size_t setIndex) {
    // at() throws on a bad index; playSet checks the index first, and buildScene passes 0.
    const LevelSet& set = levelSets.at(setIndex);
    playedSetId = set.id;
    chosenLevelKey.clear();
    level->levels = set.playableLevels();
    level->levelCount = static_cast<int32_t>(level->levels.size());
    runKeys = RunKeys{};
    for (size_t index = 0; index < level->levels.size(); ++index) {
        // One record key per level, marked by whether this is the first set, so the first set's
        // records stay apart from those of other sets.
        runKeys.levels.push_back(setLevelKey(setIndex == 0, set.id, index, level->levels[index].id));
    }
    runKeys.run = setRunKey(setIndex == 0, set.id);
    runClock = RunClock(level->levelCount);
    // The news gets one entry per level, so the end card can list every level, skipped ones
    // included.
    runNews = RunNews{};
    runNews.levels.resize(level->levels.size());
}

void Game::playSet(size_t setIndex) {
    if (setIndex >= levelSets.size()) {
        return;
    }
    levelFileWatch.reset();
    takeSetRun(setIndex);
    std::cout << "Playing level set " << levelSets[setIndex].id << std::endl;
    restartPlay();
}

void Game::playChosenLevel(size_t setIndex, size_t levelIndex) {
    // An index out of range, or an entry whose level did not load, changes nothing.
    if (setIndex >= levelSets.size() || levelIndex >= levelSets[setIndex].levels.size() ||
        !levelSets[setIndex].levels[levelIndex].level) {
        return;
    }
    const LevelSet& set = levelSets[setIndex];
    const LevelDescription& chosen = *set.levels[levelIndex].level;
    levelFileWatch.reset();
    playedSetId = set.id;
    // A non-empty chosenLevelKey marks a chosen-level run. overlayFrame and finishLevelTime check
    // it after levelFileWatch and before the set keys.
    chosenLevelKey = setLevelKey(setIndex == 0, set.id, levelIndex, chosen.id);
    level->levels = {chosen};
    level->levelCount = 1;
    // Empty set keys and news, so a chosen level never writes to the set's run records.
    runKeys = RunKeys{};
    runClock = RunClock(1);
    runNews = RunNews{};
    std::cout << "Playing level " << chosen.id << " of set " << set.id << std::endl;
    restartPlay();
}

void Game::restartPlay() {
    *player = PlayerState{};
    playedSeconds = 0.0;
    levelCardAgeSeconds = 0.0;
    lastFinish.reset();
    level->currentLevel = 1;
    // The physics world is cleared before the scene is reset and rebuilt, so no bodies from the
    // old scene stay behind.
    BulletPhysics::clearWorld();
    level->scene.reset();
    level->initScene();
    returnCameraToStart(currentCameraRef());
    bindPlayerCamera();
    hud.updateBars();
    ghostRace.runStarted();
    startLevelGhost();
    // A restart chosen from the pause menu also resumes play.
    if (flow == FlowState::Paused) {
        handle(FlowEvent::Resume);
    }
}

void Game::mainLoop() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    captureCursor();
    // A start-up that has already asked to stop leaves before the first frame.
    if (!running) {
        return;
    }
    while (runFrame()) {
    }
    waitForFileWrites();
}

void Game::waitForFileWrites() {
    if (!fileWritesGivenUp) {
        // A non-zero result sets fileWritesGivenUp, so later calls, such as the destructor's after
        // this one, do not wait again.
        fileWritesGivenUp = fileWorker.finishPending(fileWriteWaitSeconds, std::cerr) != 0;
    }
    fileWorker.takeFinished();
}

void Game::captureCursor() {
    // A disabled cursor gives unbounded virtual motion, which mouse look reads as offsets from the
    // centre.
    glfwSetInputMode(window->handle, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    // Start from the centre, so wherever the pointer happened to be does not turn the view; the
    // poll takes in the pointer motion that capturing the cursor causes.
    glfwPollEvents();
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window->handle, &width, &height);
    // The centre is the halved window size: 1281 by 721 gives 640, 360.
    const WindowCentre centre = windowCentre(width, height);
    glfwSetCursorPos(window->handle, centre.x, centre.y);
}

bool Game::runFrame(std::optional<double> fixedDeltaT) {
    // Finished writes are handled first, so their notices can show in this frame.
    fileWorker.takeFinished();
    if (glfwWindowShouldClose(window->handle)) {
        // A window closed over the menu keeps what the menu changed.
        if (flow == FlowState::Paused) {
            saveMenuChanges();
        }
        return false;
    }
    // The costs are reset every frame, so paused and end-card frames report zeros.
    const double frameStartCpuMs = threadCpuMs();
    lastFrameCosts = FrameCosts{};
    // Keys and the pad are read before the state checks, so a pause or resume takes effect in this
    // frame.
    handleQueuedInput();
    followGamepad();
    if (flow == FlowState::EndCard) {
        // While the card is showing, the frame does nothing else. Once its time runs out,
        // EndCardDone changes `flow` and the same frame goes on in the new state.
        if (endCard.showing()) {
            showEndCard(fixedDeltaT);
            return running;
        }
        handle(FlowEvent::EndCardDone);
    }
    if (flow == FlowState::Over) {
        std::cout << "Game Over" << std::endl;
        return false;
    }
    if (flow == FlowState::Paused) {
        // A level file saved while paused makes the captured picture stale, so it is dropped and
        // drawn again.
        if (followLevelFile(window->deltaT)) {
            pausedPicture.forget();
        }
        showPausedFrame(fixedDeltaT);
        return running;
    }
    frameState.drawnObjects = 0;
    // Read every frame, so a resize, a full-screen switch or a HiDPI screen is followed at once.
    const FramebufferSize framebuffer = window->framebufferSize();
    // With no drawable framebuffer, for example a zero size, drawing is skipped but the game still
    // updates.
    const bool drawing = canDraw(framebuffer);
    if (drawing) {
        followFramebuffer(framebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Set by handle() on resume, so the capture happens after the whole batch of input has been
    // taken.
    if (cursorToCapture) {
        captureCursor();
        cursorToCapture = false;
    }
    // The first frame's window time spans the whole start-up, so the first two frames stand still.
    if (framePasses < 2) {
        ++framePasses;
    } else {
        frameState.deltaT = window->deltaT;
    }

    followLevelFile(frameState.deltaT);
    update();
    const double drawStartCpuMs = threadCpuMs();
    // Physics is timed inside update(), so its share is taken out of the update cost.
    lastFrameCosts.updateCpuMs = drawStartCpuMs - frameStartCpuMs - lastFrameCosts.physicsCpuMs;

    // A death in this frame's update leaves the picture to the end card.
    const bool playing = flow == FlowState::Playing;
    if (drawing && playing) {
        renderWorld();
    }
    if (drawing) {
        drawPhysicsDebugLines();
        if (playing) {
            drawOverlay(framebuffer);
        }
    }
    lastFrameCosts.drawCpuMs = threadCpuMs() - drawStartCpuMs;
    // The request is cleared even when the frame could not be saved, so it does not wait for a
    // later frame.
    if (screenshotRequested) {
        screenshotRequested = false;
        if (drawing && playing) {
            saveScreenshot(framebuffer);
        }
    }
    // After drawing and before finishFrame measures the frame time.
    frameReport();
    finishFrame(fixedDeltaT);

    // A request made as the game paused waits for the resume. Reaching the exit outweighs a skip
    // asked for in the same frame.
    if ((frameState.nextLevelRequested || levelSkipRequested) && flow != FlowState::Paused) {
        // ExitReached is chosen when both flags are set.
        nextLevel(frameState.nextLevelRequested ? LevelEnd::ExitReached : LevelEnd::Skipped);
        frameState.nextLevelRequested = false;
        levelSkipRequested = false;
    }
    // The levels page opens only from play, so a request made in any other state stays until play
    // resumes.
    if (levelsPageAsked && flow == FlowState::Playing) {
        levelsPageAsked = false;
        showLevelsPage();
    }
    return running;
}

void Game::renderWorld() {
    // The world is drawn in two passes, 0 and 1, with the ghost in the first.
    level->render(0);
    drawGhost();
    hud.root->draw(0);
    level->render(1);
    hud.root->draw(0);
}

void Game::drawGhost() {
    // With no ghost pose or no figure, nothing is drawn and no cost is counted.
    if (!ghostRace.pose() || ghostFigure == nullptr) {
        return;
    }
    const double startCpuMs = threadCpuMs();
    const Camera& camera = currentCameraRef();
    ghostFigure->draw(*ghostRace.pose(), camera, projectionMatrix(camera));
    lastFrameCosts.ghostCpuMs += threadCpuMs() - startCpuMs;
}

void Game::showPausedFrame(std::optional<double> fixedDeltaT) {
    const FramebufferSize framebuffer = window->framebufferSize();
    if (canDraw(framebuffer)) {
        followFramebuffer(framebuffer);
        // Nothing moves while paused, so the world is drawn once per window size and then copied.
        if (pausedPicture.holds(framebuffer.width, framebuffer.height)) {
            pausedPicture.show();
        } else {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // The field of view or the window's shape may have changed since play stopped.
            level->updateView();
            renderWorld();
            pausedPicture.capture(framebuffer.width, framebuffer.height);
        }
        // The menu is drawn over the world picture in every paused frame.
        menuDrawer.draw(overlay.text, menu, menuLayout());
    }
    reportGlError();
    finishFrame(fixedDeltaT);
}

void Game::handle(FlowEvent event) {
    const FlowState before = flow;
    // Only a change of state does anything more; a Game without a window only records the new
    // state.
    flow = nextFlowState(flow, event, settings.pauseOnFocusLoss);
    if (flow == before || window == nullptr) {
        return;
    }
    if (flow == FlowState::Paused) {
        // On entering the pause: a pending screenshot is dropped, held walks are released, the
        // picture is forgotten, the menu opens, sounds pause and the cursor shows.
        screenshotRequested = false;
        releaseHeldWalks(currentCameraRef());
        pausedPicture.forget();
        menu.open();
        pauseAllSounds();
        glfwSetInputMode(window->handle, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        return;
    }
    // Changes between states other than the pause need no work here.
    if (before != FlowState::Paused) {
        return;
    }
    resumeAllSounds();
    menu.releasePointer();
    // Leaving the pause resumes sounds, lets go of the menu pointer and saves what the menu
    // changed, whatever the new state is.
    saveMenuChanges();
    if (flow == FlowState::Playing) {
        // The frame captures it once the whole batch of input is taken.
        cursorToCapture = true;
        // The paused time is no frame time: the next frame stands still and the clock starts anew.
        window->deltaT = 0.0;
        window->restartFrameClock();
    }
}

void Game::saveMenuChanges() {
    // No changed settings, no write.
    if (menu.changedKeys().empty()) {
        return;
    }
    if (settingsPath.empty()) {
        // Still listed, so a save that can succeed writes them.
        sayMenuChangesNotSaved("there is no config folder to keep settings in");
        return;
    }
    // The keys are copied before the menu forgets them, because the failure callback needs them to
    // relist the unsaved ones.
    std::vector<SettingId> keys = menu.changedKeys();
    menu.forgetChanges();
    // Each save gets a number, so a failure relists only the keys that no later save has taken.
    const uint64_t save = settingsSaves.take(keys);
    auto values = settingValuesToSave(keys, settings);
    // The worker gets its own path and values; the callback runs back on the game's side with the
    // failure text.
    fileWorker.post(
        [path = settingsPath, values = std::move(values)] { return saveSettingValues(path, values); },
        [this, save, keys = std::move(keys)](const std::string& failure) {
            if (failure.empty()) {
                return;
            }
            // The keys a later save took are that save's to write.
            menu.relist(settingsSaves.takenLastBy(save, keys));
            sayMenuChangesNotSaved(failure);
        });
}

void Game::sayMenuChangesNotSaved(const std::string& failure) {
    std::cerr << "Settings not saved: " << failure << std::endl;
    notice.show(translated("Settings not saved (see the console); they hold until you quit"), noticeSeconds);
}

void Game::loadBestTimes(const std::string& dataFolder) {
    // The ghost race gets the folder first, so the ghost started next can use it.
    ghostRace.useDataFolder(dataFolder, fileWorker);
    startLevelGhost();
    // The current time goes with the load.
    RecordsLoad load = loadRecords(dataFolder, std::time(nullptr));
    records = std::move(load.store);
    if (!load.message.empty()) {
        // The console has the whole line; paths are too long for the window's.
        std::cerr << load.message << std::endl;
        // The notice depends on whether records stayed on after the failed read.
        notice.show(records.on()
                        ? translated("Best times unreadable: the file is set aside (see the console)")
                        : translated("Best times are off (see the console)"),
                    noticeSeconds);
    }
}

void Game::saveScreenshot(const FramebufferSize& framebuffer) {
    // With no folder there is nowhere to save, so only the failure is reported.
    if (screenshotFolder.empty()) {
        sayScreenshotSaved("", "there is no data folder to keep screenshots in");
        return;
    }
    // Named on the worker, in turn, so two taken within one second get two names.
    auto save = std::make_shared<ScreenshotSave>();
    fileWorker.post(
        [save, folder = screenshotFolder,
         picture = takeScreenshotPicture(framebuffer.width, framebuffer.height)] {
            *save = saveScreenshotPicture(folder, picture);
            return save->failure;
        },
        [this, save](const std::string& failure) { sayScreenshotSaved(save->path, failure); });
}

void Game::sayScreenshotSaved(const std::string& path, const std::string& failure) {
    if (failure.empty()) {
        notice.show(filledIn(translated("Screenshot saved: %s"), path.c_str()), screenshotNoticeSeconds,
                    NoticeTone::Information);
    } else {
        std::cerr << "Screenshot not saved: " << failure << std::endl;
        notice.show(filledIn(translated("Screenshot not saved: %s"), failure.c_str()), noticeSeconds);
    }
}

void Game::finishFrame(std::optional<double> fixedDeltaT) {
    // A fixed step advances the clock by exactly that amount: a step of 1/60 adds 1/60 to lastTime
    // and makes it deltaT.
    if (fixedDeltaT) {
        window->deltaT = *fixedDeltaT;
        window->lastTime += *fixedDeltaT;
    } else {
        window->measureFrame();
    }
    // The swap comes before events are taken, so input lands between two frames.
    glfwSwapBuffers(window->handle);
    if (fixedDeltaT) {
        // The fixed-step run polls without waiting, so its frames follow each other at once.
        glfwPollEvents();
    } else if (flow == FlowState::Paused) {
        // A still picture is drawn again only when something happens, or now and then. A pad's
        // buttons make no window events, so with one connected the menu reads it at frame rate,
        // lest a quick tap fall between two readings.
        glfwWaitEventsTimeout(gamepad.connected ? pausedPadReadingSeconds : pausedWaitSeconds);
    } else if (!focused) {
        // The world goes on behind another window, at a gentler rate.
        glfwWaitEventsTimeout(unfocusedFrameSeconds);
    } else {
        glfwPollEvents();
    }
}

OverlayFrame Game::overlayFrame(const FramebufferSize& framebuffer) {
    OverlayFrame frame;
    frame.framebufferWidth = framebuffer.width;
    frame.framebufferHeight = framebuffer.height;
    frame.showHelp = frameState.showHelp;
    frame.showFrameTime = frameState.showFrameTime;
    frame.showDrawnObjects = frameState.showDrawnObjects;
    frame.drawnObjects = frameState.drawnObjects;
    frame.level = level->currentLevel;
    frame.levelCardAgeSeconds = levelCardAgeSeconds;
    // currentLevel counts from 1; after the last level the index is past the end, and the checks
    // below skip the level name and the set's best.
    const auto levelIndex = static_cast<size_t>(level->currentLevel - 1);
    // The first set's run names its levels by number, as it always has.
    if (levelIndex < level->levels.size() && (playingAlone() || playedSetId != levelSets.front().id)) {
        frame.levelName = level->levels[levelIndex].name.c_str();
    }
    // The best time is looked up in the same order that finishLevelTime records it: the watched
    // file, then the chosen level, then the set run.
    if (levelFileWatch) {
        frame.levelBestSeconds = bestSecondsFor(records.best, level->levels.at(0).id).value_or(-1.0);
    } else if (!chosenLevelKey.empty()) {
        frame.levelBestSeconds = bestSecondsFor(records.best, chosenLevelKey).value_or(-1.0);
    } else if (levelIndex < runKeys.levels.size()) {
        frame.levelBestSeconds = bestSecondsFor(records.best, runKeys.levels[levelIndex]).value_or(-1.0);
    }
    frame.useHint = useHint.current(lastDevice.device());
    frame.airLow = counterIsLow(player->air, player->maxAir);
    frame.energyLow = counterIsLow(player->energy, player->maxEnergy);
    if (settings.showTimer) {
        frame.timerSeconds = runClock.levelSeconds();
        // The finished level's split shows for splitSeconds after the finish.
        if (lastFinish && lastFinishAgeSeconds < splitSeconds) {
            frame.splitLevel = lastFinish->level;
            frame.splitSeconds = lastFinish->levelTime.seconds.value_or(-1.0);
        }
    }
    if (settings.captions) {
        const std::string& captionLines = captions.lines(currentCameraRef());
        if (!captionLines.empty()) {
            frame.captions = captionLines.c_str();
        }
    }
    if (const Split* split = ghostRace.splitShowing()) {
        frame.ghostSplit = split->text.c_str();
        frame.ghostSplitSide = split->side;
    }
    frame.gamepadConnected = gamepad.connected;
    frame.lastDevice = lastDevice.device();
    frame.notice = notice.showing();
    frame.noticeTone = notice.tone();
    return frame;
}

void Game::drawOverlay(const FramebufferSize& framebuffer) {
    const OverlayFrame frame = overlayFrame(framebuffer);
    // Each timer ages only while its text is shown.
    if (frame.splitLevel != 0) {
        lastFinishAgeSeconds += window->deltaT;
    }
    if (frame.notice != nullptr) {
        notice.age(window->deltaT);
    }
    if (frame.ghostSplit != nullptr) {
        ghostRace.ageSplit(window->deltaT);
    }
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
    // Advanced after finishFrame, so it uses the time of the frame just shown.
    endCard.advance(window->deltaT);
}

void Game::followGamepad() {
    // The pad is read every frame; its edges give the connects, losses and newly pressed buttons.
    gamepad = gamepadSource();
    lastDevice.read(gamepad);
    const GamepadChange change = gamepadEdges.next(gamepad);
    if (change.connected) {
        notice.show(filledIn(translated("Gamepad connected: %s"), gamepad.name.c_str()), gamepadNoticeSeconds,
                    NoticeTone::Information);
    }
    if (change.lost) {
        handle(FlowEvent::GamepadLost);
    }
    for (size_t button = 0; button < change.pressed.size(); ++button) {
        if (change.pressed[button]) {
            // Each newly pressed button goes through the same input handling as a key.
            handleInput(padButtonEvent(static_cast<int>(button)));
        }
    }
}

void Game::followSticks(double deltaT) {
    Camera& camera = currentCameraRef();
    // GLFW's stick axes grow downwards; leans grow upwards.
    const StickLean walk = outsideDeadZone(
        {gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]}, walkDeadZone);
    // The velocity is recomputed only when the lean changes.
    if (walk.y != camera.forwardLean || walk.x != camera.strafeLean) {
        camera.forwardLean = walk.y;
        camera.strafeLean = walk.x;
        camera.applyWalkVelocity();
    }
    const LookTurn turn =
        padLookTurn({gamepad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X], -gamepad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y]},
                    deltaT, settings.padLookSpeedDegrees, settings.invertPadLook);
    if (turn.yawDegrees != 0.0f || turn.pitchDegrees != 0.0f) {
        camera.turnBy(turn.yawDegrees, turn.pitchDegrees);
    }
}

void Game::update() {
    const double deltaT = frameState.deltaT;
    // A mouse movement makes the mouse the last device used, which the overlay's hints follow.
    if (mouseLook(focused)) {
        lastDevice.mouseMoved();
    }
    followSticks(deltaT);
    // The free camera moves with the raw window frame time, not deltaT.
    runMovementActions(static_cast<float>(window->deltaT));
    currentCameraRef().updateTurn(static_cast<float>(deltaT));
    const double physicsStartCpuMs = threadCpuMs();
    // Physics steps with frameState.deltaT, which is 0 in the first two frames.
    BulletPhysics::stepPhysics(deltaT);
    lastFrameCosts.physicsCpuMs = threadCpuMs() - physicsStartCpuMs;
    playerStep(deltaT);
}

void Game::playerStep(double deltaT) {
    // Level, counters and clocks advance only in play, so a state change earlier in the frame
    // stops them.
    if (flow != FlowState::Playing) {
        return;
    }
    level->update(deltaT);
    stepPlayerCounters(*player, level->flashlight->on, deltaT, settings.debugMode);
    playedSeconds += deltaT;
    levelCardAgeSeconds += deltaT;
    runClock.addPlayingTime(deltaT, settings.debugMode);
    const double ghostStartCpuMs = threadCpuMs();
    // The ghost records camera 0, the player's camera, whichever camera is current.
    ghostRace.playingFrame(runClock.levelSeconds(), *cameraList.at(0), level->flashlight->on != 0,
                           settings.debugMode, settings.ghost);
    lastFrameCosts.ghostCpuMs += threadCpuMs() - ghostStartCpuMs;
    hud.updateBars();
    hud.airBar->opacity = hudBarOpacity(player->air, player->maxAir, playedSeconds);
    hud.energyBar->opacity = hudBarOpacity(player->energy, player->maxEnergy, playedSeconds);
    // A death ends play, stops the run clock, drops the ghost recording and shows the out-of-air
    // card.
    if (player->dead) {
        handle(FlowEvent::PlayerDied);
        runClock.playerDied();
        ghostRace.dropRecording();
        endCard.show(EndCard::Kind::OutOfAir, playedSeconds);
    }
}

void Game::toggleFlashlight() {
    // The player's own light: its click has no side.
    captions.add(
        {captionForSound(flashlightSoundName), nullptr, std::nullopt, playFlashlightClick(soundEngine)});
    switchFlashlight(*player, level->flashlight->on);
}

void Game::useObject() {
    const BulletPhysics::UsedObject used = BulletPhysics::useObject();
    if (used.object == nullptr) {
        return;
    }
    const MeshSceneObject& object = *used.object;
    // A door's animation starts running at the next update: one not yet running opens now.
    if (object.soundName == doorSoundName && !object.animations.empty() &&
        !object.animations.front()->running) {
        ghostRace.doorOpened(runClock.levelSeconds());
    }
    // The caption is placed at the centre of the object's world-space bounds.
    const glm::vec3 centre = object.mesh->data->bounds.transformed(object.worldTransform).centre();
    captions.add({captionForSound(object.soundName), used.object, centre, used.sound});
}

void Game::nextLevel(LevelEnd end) {
    // A quit or a death wins over a next-level request that comes in the same frame.
    if (flow != FlowState::Playing) {
        return;
    }
    // The time is recorded before the level number moves on.
    const SingleLevelNews aloneNews = finishLevelTime(end);
    level->currentLevel += 1;
    // Rebuilt only while levels remain: with levelCount 3, finishing level 3 gives currentLevel 4
    // and no rebuild.
    const bool rebuilt = level->currentLevel <= level->levelCount;
    if (rebuilt) {
        BulletPhysics::clearWorld();
        level->scene.reset();
        level->initScene();
    }

    // The camera goes back to the start either way, even behind the end card.
    returnCameraToStart(currentCameraRef());
    bindPlayerCamera();

    if (!rebuilt) {
        handle(FlowEvent::LastLevelFinished);
        if (playingAlone()) {
            endCard.showLevelFinished(level->levels.at(0).name, aloneNews.time);
        } else {
            endCard.show(EndCard::Kind::Congratulations, playedSeconds, runNews);
        }
        // The ghost's level splits are added to whichever card was shown.
        endCard.timesText = withGhostSplits(endCard.timesText, ghostRace.levelSplits());
        std::cout << "Congratulations, you have finished the game..." << std::endl;
    } else {
        levelCardAgeSeconds = 0.0;
        startLevelGhost();
        std::cout << "You finished the Level" << std::endl;
        std::cout << "Loading next level ..." << std::endl;
    }
}

SingleLevelNews Game::finishLevelTime(LevelEnd end) {
    lastFinish = runClock.finishLevel(end);
    lastFinishAgeSeconds = 0.0;
    SingleLevelNews aloneNews;
    // With no finish to record, there is nothing to save or compare.
    if (!lastFinish) {
        return aloneNews;
    }
    RecordsSave save;
    if (levelFileWatch) {
        save = recordSingleLevelFinish(records, level->levels.at(0).id, lastFinish->levelTime, aloneNews);
    } else if (!chosenLevelKey.empty()) {
        save = recordChosenLevelFinish(records, chosenLevelKey, lastFinish->levelTime, aloneNews);
    } else {
        save = recordLevelFinish(records, *lastFinish, runKeys, runNews);
    }
    if (!aloneNews.notKept.empty()) {
        std::cout << aloneNews.notKept << std::endl;
    }
    const bool newBest =
        playingAlone() ? aloneNews.time.newBest : runNews.levels.at(lastFinish->level - 1).newBest;
    ghostRace.levelFinished(*lastFinish, newBest, fileWorker, [this](const std::string& failure) {
        if (!failure.empty()) {
            std::cerr << "Ghost not saved: " << failure << std::endl;
            notice.show(translated("Ghost not saved (see the console)"), noticeSeconds);
        }
    });
    // The file is written only when the records say a save is due, on the worker.
    if (save.due()) {
        fileWorker.post(
            [save] { return writeRecordsSave(save); },
            [this](const std::string& failure) {
                if (!failure.empty()) {
                    std::cerr << "Best times not saved: " << failure << std::endl;
                    notice.show(
                        translated("Best times not saved (see the console); they hold until you quit"),
                        noticeSeconds);
                }
            });
    }
    return aloneNews;
}

void Game::startLevelGhost() {
    // The ghost for the level currently being played; the ghost is off in debug mode.
    const LevelDescription& played = level->levels.at(static_cast<size_t>(level->currentLevel - 1));
    const std::string why = ghostRace.levelStarted(levelGhostKey(), played,
                                                   settings.ghost && !settings.debugMode, std::time(nullptr));
    if (!why.empty()) {
        notice.show(why, noticeSeconds, NoticeTone::Information);
    }
}

std::string Game::levelGhostKey() const {
    const LevelDescription& played = level->levels.at(static_cast<size_t>(level->currentLevel - 1));
    // A single file's key is the level id; a set's level is "setId.levelId".
    return levelFileWatch ? played.id : playedSetId + "." + played.id;
}

void Game::returnCameraToStart(Camera& camera) {
    camera.position = cameraStartPosition;
    camera.roll = 0.0f;
    camera.rollTarget = 0.0f;
    camera.pitch = 0.0f;
    // Level, facing yaw 180 and no roll pending.
    camera.yaw = 180.0f;
}

Game* startGame(Window& window, const LevelFileToPlay& alone) {
    Game* created = new Game(&window);
    {
        const StartupStep timed(&StartupTimes::physicsMs);
        // Physics and its debug drawer come first, because building the scene adds to the physics
        // world.
        BulletPhysics::initPhysics(new BulletPhysics::MyFilterCallback());
        createDebugDrawer(*BulletPhysics::dynamicsWorld);
    }
    // The player camera is bound before the scene is built, and again after each rebuild
    // elsewhere.
    bindPlayerCamera();
    created->buildScene(alone);
    created->input.attach(window.handle);
    created->screenshotFolder = screenshotFolder(startupLayout(), playerDataFolderFromEnvironment());
    created->settingsPath = settingsSavePath();
    // GL state is set once, after the scene is built, for every later frame.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return created;
}
