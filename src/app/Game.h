// The top-level owner of the running game: level, player state, head-up display and sound.
// Created by startGame after the window and GL loader, destroyed before the window; `game` points
// to the one instance while it exists. Main thread only.
#pragma once

#include "app/FrameCosts.h"
#include "app/GameFlow.h"
#include "app/GamepadButtons.h"
#include "app/GamepadState.h"
#include "app/Hud.h"
#include "app/Menu.h"
#include "app/MenuDrawer.h"
#include "app/OverlayTexts.h"
#include "app/SoundCaptions.h"
#include "app/TextOverlay.h"
#include "app/UseHint.h"
#include "core/RecordsStore.h"
#include "core/RunClock.h"
#include "core/Settings.h"
#include "render/FrozenFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class Level;
class SoundEngine;
class Window;
struct FramebufferSize;
struct PlayerState;

class Game {
public:
    // Creates the player state, the head-up display and the two cameras.
    explicit Game(Window* window);
    // Physics world, cameras, level, sound engine, head-up display, in that order.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Creates level 1 of 2, runs its four build steps and starts the sound.
    void buildScene();
    void mainLoop();
    // One pass of the main loop. With `fixedDeltaT` the frame time is taken as given (seconds)
    // instead of measured, so tests can drive whole frames. Returns false when the loop must stop.
    // A game that ended by finishing or running out of air shows its end card for a while first;
    // a paused game shows its frozen picture and waits for events rather than spinning.
    bool runFrame(std::optional<double> fixedDeltaT = std::nullopt);
    // Moves the flow on by `event` and carries out what the change means: pausing lets the cursor
    // go, forgets held walking keys and keeps the picture; resuming captures the cursor at the
    // window centre and restarts the frame clock, so neither the view nor the world jumps.
    void handle(FlowEvent event);
    // Carries out what one input to the pause menu did: each changed setting takes effect at once,
    // Resume and Quit move the flow on.
    void answerMenu(const MenuOutcome& outcome);
    // The pause menu's page laid out for the window's present framebuffer.
    MenuLayout menuLayout() const;
    // Reads the pad through `gamepadSource` and carries out what changed since the last reading: a
    // connected pad is named in the window, a lost one pauses play, and each button press acts as its
    // key would (playingCommandFor, menuKeyFor; Start resumes from the menu, any press ends an end card).
    // Runs at the start of every frame.
    void followGamepad();
    // Mouse look, the pad's sticks, free-camera movement, roll turn, physics step and player step.
    void update();
    void playerStep(double deltaT);
    // The F key.
    void toggleFlashlight();
    // The use key: the object in front of the player is used, and its sound gets a caption.
    void useObject();
    // Reads the player's best times from records.txt in `dataFolder`; a file moved aside or records
    // that are off are said in the window, and why on standard error. Until it is called records are off,
    // so tools and tests that build a Game keep away from the player's times.
    void loadBestTimes(const std::string& dataFolder);
    // What the window's words show over this frame's picture (casts the use hint's ray).
    OverlayFrame overlayFrame(const FramebufferSize& framebuffer);
    // Shows `line` in the window for `lifeSeconds` of frame time, in place of any notice before it.
    void showNotice(std::string line, double lifeSeconds, NoticeTone tone = NoticeTone::Warning);
    // The exit trigger's request, or the next-level key's skip, carried out after the frame: builds
    // the next level or ends the game after the last. Does nothing unless the game is playing.
    void nextLevel(LevelEnd end = LevelEnd::ExitReached);

    std::unique_ptr<Level> level;
    PlayerState* player;
    Hud hud;
    std::unique_ptr<SoundEngine> soundEngine;
    SoundCaptions captions;  // shown while playing when the captions setting is on
    FlowState flow = FlowState::Playing;
    bool focused = true;  // the window has the keyboard focus
    Window* window;
    bool running = false;
    TextOverlay overlay;
    EndCard endCard;
    double playedSeconds = 0.0;        // game time since the start, summed over player steps
    double levelCardAgeSeconds = 0.0;  // game time since the level was built
    Menu menu{settings};
    RunClock runClock;
    bool levelSkipRequested = false;  // the next-level key, carried out after the frame
    bool menuClosedByEscape = false;  // that Escape's release, still to come, must not quit
    RecordsStore records;
    RunNews runNews;                        // what the levels finished so far did to the best times
    std::optional<LevelFinish> lastFinish;  // the split the timer shows for a while
    double lastFinishAgeSeconds = 0.0;
    std::string notice;  // a line the window shows for a while, empty when none
    double noticeAgeSeconds = 0.0;
    double noticeLifeSeconds = 0.0;
    NoticeTone noticeTone = NoticeTone::Warning;
    // F12 asks while playing (a paused game leaves the key to its menu); the frame is saved once
    // drawn, before the swap. A pause coming first drops the request.
    bool screenshotRequested = false;
    // Where screenshots go, as startGame decides it from the start-up layout; "" when nowhere.
    std::string screenshotFolder;
    // Where each frame's pad reading comes from: GLFW's first gamepad, or whatever a test feeds.
    std::function<GamepadState()> gamepadSource;
    GamepadState gamepad;  // this frame's reading
    FrameCosts lastFrameCosts;

private:
    void drawOverlay(const FramebufferSize& framebuffer);
    void pressGamepadButton(int gamepadButton);
    // The left stick walks the current camera's body, the right stick turns the view.
    void followSticks(double deltaT);
    // The end card on a cleared picture, for one frame.
    void showEndCard(std::optional<double> fixedDeltaT);
    // The paused picture: the world as it stood, drawn once and then shown again from a copy.
    void showPausedFrame(std::optional<double> fixedDeltaT);
    // Both render passes of the level, each with the head-up display.
    void renderWorld();
    // The cursor hidden and held at the window centre for mouse look.
    void captureCursor();
    // Writes what the menu changed into the settings file the game read; a failure is said in the
    // window and why on standard error, and the new values hold for this run.
    void saveMenuChanges();
    // The drawn frame as a PNG under a fresh name in `screenshotFolder`; the window says where, or
    // why not (standard error too), and play goes on either way.
    void saveScreenshot(const FramebufferSize& framebuffer);
    // Timing, buffer swap and event poll: the end of every frame.
    void finishFrame(std::optional<double> fixedDeltaT);

    int framePasses = 0;  // the first two passes keep frameState.deltaT as it was
    UseHint useHint;
    FrozenFrame pausedPicture;
    MenuDrawer menuDrawer;
    bool cursorToCapture = false;  // set on resume, done by the next frame
    GamepadEdges gamepadEdges;
};

// The running game: set by the Game constructor, read by the key callback and the entry.
extern Game* game;

// Everything the program's entry does between loading the GL entry points and running the loop:
// the Game, the physics world with the player's body, the level, the key callback and GL state.
Game* startGame(Window& window);
