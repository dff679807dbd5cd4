// The top-level owner of the running game: level, player state, head-up display, sound and the
// file worker that writes its screenshots, best times, ghosts and settings off the frame. Created by
// startGame after the window and GL loader, destroyed before the window. Main thread only.
#pragma once

#include "app/game/FrameCosts.h"
#include "app/game/GameFlow.h"
#include "app/game/GhostRace.h"
#include "app/game/SettingsSaves.h"
#include "app/gamepad/GamepadEdges.h"
#include "app/gamepad/GamepadState.h"
#include "app/input/InputQueue.h"
#include "app/input/InputRouter.h"
#include "app/input/LastInputDevice.h"
#include "app/menu/Menu.h"
#include "app/menu/MenuDrawer.h"
#include "app/overlay/EndCard.h"
#include "app/overlay/Hud.h"
#include "app/overlay/Notice.h"
#include "app/overlay/SoundCaptions.h"
#include "app/overlay/TextOverlay.h"
#include "app/overlay/UseHint.h"
#include "core/BestTimes.h"
#include "core/FileWatch.h"
#include "core/FileWorker.h"
#include "core/RecordsStore.h"
#include "core/RunClock.h"
#include "core/Settings.h"
#include "levelfile/LevelDescription.h"
#include "levelfile/LevelSets.h"
#include "render/FrozenFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Camera;
class GhostFigure;
class Level;
class SoundEngine;
class Window;
struct FramebufferSize;
struct PlayerState;

// A level file to play alone: where it is, and how messages name it (as the player gave it).
struct LevelFileToPlay {
    std::string path;  // "" for the shipped levels
    std::string shownName;
};

class Game {
public:
    // Creates the player state, the head-up display and the two cameras.
    explicit Game(Window* window);
    // Waits for the file writes still pending (waitForFileWrites), then frees the physics world,
    // cameras, level, sound engine, head-up display, in that order.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Finds the shipped level sets, creates level 1 of the first, runs its four build steps and
    // starts the sound. With a level file that file is played alone instead, watched for saves; a
    // file that does not read is said and the first set is played.
    void buildScene(const LevelFileToPlay& alone = {});
    // Adds the player's own sets under `<dataFolder>/levels` after the shipped ones read at start
    // ("" for none); each set left out is named on standard error with its reason. The shipped
    // sets keep their places, so what is played goes on. Like loadBestTimes, tools and tests that do
    // not call it keep away from the player's files.
    void findPlayerLevelSets(const std::string& dataFolder);
    // Pauses and opens the menu on its Levels page once a frame of the level has been drawn to show
    // behind it, as --levels asks at start.
    void openLevelsPage() { levelsPageAsked = true; }
    // Plays the level at `levelIndex` of the set at `setIndex` (as levelSets lists them) alone, as a
    // file given with --level is: built afresh, the player with fresh air, energy and lives, its own
    // end card and its best under its set's key (level1 and level2 for the first set's). The run in
    // progress no longer counts. A pause is resumed. An index out of range or a level that does not
    // read is nothing.
    void playChosenLevel(size_t setIndex, size_t levelIndex);
    // Plays the set at `setIndex` as a run from its first level, the way the first set's run is
    // played, afresh as playChosenLevel does; the end card comes after its last level. An index out
    // of range is nothing.
    void playSet(size_t setIndex);
    // Runs frames until the game stops, then waits for its file writes.
    void mainLoop();
    // Takes every queued input, oldest first, and carries out where the router sends each: the top
    // of every frame does it, so an input queued before a frame is seen by that frame. A lost focus
    // pauses here once the whole batch is taken, so a loss and regain within one poll do not.
    void handleQueuedInput();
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
    // The pause menu's page laid out for the window's present framebuffer; without a window, a
    // layout of no size.
    MenuLayout menuLayout() const;
    // Reads the pad through `gamepadSource` and carries out what changed since the last reading: a
    // connected pad is named in the window, a lost one pauses play, and each button press goes
    // through the router as any input does. Runs at the start of every frame.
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
    // The exit trigger's request, or the next-level key's skip, carried out after the frame: builds
    // the next level or ends the game after the last. Does nothing unless the game is playing.
    void nextLevel(LevelEnd end = LevelEnd::ExitReached);
    // The first half of nextLevel: the level's time ends, the timer shows its split, and a changed
    // best is taken into the records at once and handed to the file worker to save. Returns what a
    // level played alone made of its best.
    SingleLevelNews finishLevelTime(LevelEnd end);
    // Both render passes of the level, each with the head-up display, and the ghost between them;
    // tests draw a frame again through it.
    void renderWorld();
    // Waits until the file writes asked for so far are done, fileWriteWaitSeconds at most (giving
    // up is said in one line on standard error, and later calls no longer wait), then tells what
    // they did as the next frame would: notices in the window, failures on standard error. The end
    // of the loop and the Game's end call it; tests call it to see a frame's files.
    void waitForFileWrites();
    // While a level file is played alone, rebuilds the level once the file has been saved again: the
    // doors start closed, the player stays where they stood when that place is free and goes back to
    // the start otherwise, and the level's time no longer counts. An edit that does not read keeps
    // the level as it is and says why. Also while paused, so an author who saves in another window
    // sees the new level behind the menu. Returns whether the level was rebuilt.
    bool followLevelFile(double deltaT);

    std::unique_ptr<Level> level;
    PlayerState* player;
    Hud hud;
    std::unique_ptr<SoundEngine> soundEngine;
    SoundCaptions captions;  // shown while playing when the captions setting is on
    FlowState flow = FlowState::Playing;
    Window* window;
    bool running = false;
    TextOverlay overlay;
    EndCard endCard;
    double playedSeconds = 0.0;        // game time since the start, summed over player steps
    double levelCardAgeSeconds = 0.0;  // game time since the level was built
    Menu menu{settings};
    RunClock runClock{1};  // the played run's, set as it starts
    RecordsStore records;
    RunNews runNews;                        // what the levels finished so far did to the best times
    std::optional<LevelFinish> lastFinish;  // the split the timer shows for a while
    double lastFinishAgeSeconds = 0.0;
    Notice notice;  // a line the window shows for a while
    // Where screenshots go, as startGame decides it from the start-up layout; "" when nowhere.
    std::string screenshotFolder;
    // Where the menu's changes are saved: startGame takes settingsSavePath(); "" when nowhere.
    std::string settingsPath;
    // Where each frame's pad reading comes from: GLFW's first gamepad, or whatever a test feeds.
    std::function<GamepadState()> gamepadSource;
    GamepadState gamepad;  // this frame's reading
    // Whose words the hints are in: the keyboard and mouse or the pad, whichever was touched last.
    LastInputDevice lastDevice;
    // The window's input callbacks fill it; handleQueuedInput empties it. Tests push their keys.
    InputQueue input;
    FrameCosts lastFrameCosts;
    // The level file played alone, watched for saves; none in the shipped run.
    std::optional<FileWatch> levelFileWatch;
    std::string levelFileName;  // as messages name it
    // The sets this start can play, the first the normal run's, and the folders left out with why.
    std::vector<LevelSet> levelSets;
    std::vector<SkippedSet> skippedLevelSets;
    // The shipped sets as read at start, which the player's are added to without reading them again.
    LevelSetDiscovery shippedLevelSets;
    // The id of the set whose run or chosen level is played; the page's refresh may move the sets.
    std::string playedSetId;
    // The key of the set's level chosen to be played alone (playChosenLevel); "" while a run or a
    // level file is played.
    std::string chosenLevelKey;
    RunKeys runKeys;               // where the played set's run keeps its bests
    std::string playerDataFolder;  // where findPlayerLevelSets looked; "" for none
    GhostRace ghostRace;
    std::unique_ptr<GhostFigure> ghostFigure;  // made with the level's shaders

private:
    // What the router needs to know of the flow and the menu.
    InputMode inputMode() const;
    // One input, routed and carried out.
    void handleInput(const InputEvent& event);
    // A command of the key table or the pad's; `pressed` tells a walking key's press from its release.
    void runCommand(KeyCommand command, bool pressed);
    // A menu input at the cursor (window coordinates), read against the page's present layout.
    void answerMenuPointer(const InputEvent& event, InputTarget target);
    void drawOverlay(const FramebufferSize& framebuffer);
    // A level file played alone: the level it describes, or none when it does not read, which the
    // window and standard error then say.
    std::optional<LevelDescription> readPlayedLevelFile(const LevelFileToPlay& file);
    // The current camera at the start of a level, facing the first door.
    void returnCameraToStart(Camera& camera);
    // Takes the set's playable levels as this start's run, timed from its first level.
    void takeSetRun(size_t setIndex);
    // Builds level 1 of `level->levels` afresh for a player with fresh counters, resuming a pause.
    void restartPlay();
    // The Levels page's rows from the sets and the best times as they are now.
    std::vector<LevelsPageRow> levelsPageRows() const;
    // On entering the Levels page: the player's folder looked at again, so a set dropped in since
    // shows, and the rows handed to the menu.
    void refreshLevelsPage();
    // levelSets and skippedLevelSets: the shipped sets with the player's, looked at again.
    void lookAtPlayerLevelSets();
    void showLevelsPage();
    // Whether one level is played alone: a level file, or a set's level chosen.
    bool playingAlone() const { return levelFileWatch.has_value() || !chosenLevelKey.empty(); }
    // The left stick walks the current camera's body, the right stick turns the view.
    void followSticks(double deltaT);
    // The end card on a cleared picture, for one frame.
    void showEndCard(std::optional<double> fixedDeltaT);
    // The paused picture: the world as it stood, drawn once and then shown again from a copy.
    void showPausedFrame(std::optional<double> fixedDeltaT);
    // The ghost's figure where the race puts it this frame, if anywhere.
    void drawGhost();
    // The cursor hidden and held at the window centre for mouse look.
    void captureCursor();
    // Hands what the menu changed to the file worker, to be written into the settings file the game
    // read; a failure is said in the window and why on standard error once the worker tells it, its
    // keys listed again for the next save, and the new values hold for this run.
    void saveMenuChanges();
    void sayMenuChangesNotSaved(const std::string& failure);
    // The drawn frame read now, and handed to the file worker to be saved as a PNG under a fresh
    // name in `screenshotFolder`; once saved the window says where, or why not (standard error
    // too), and play goes on either way.
    void saveScreenshot(const FramebufferSize& framebuffer);
    void sayScreenshotSaved(const std::string& path, const std::string& failure);
    // The current level's ghost loaded and its recording started, at its first frame.
    void startLevelGhost();
    // The name the current level's ghost file goes by: its set's id and its own ("station.level1",
    // "outer.dock"), or the bare id of a level file played alone.
    std::string levelGhostKey() const;
    // Timing, buffer swap and event poll: the end of every frame.
    void finishFrame(std::optional<double> fixedDeltaT);

    int framePasses = 0;  // the first two passes keep frameState.deltaT as it was
    InputRouter router;
    std::vector<InputEvent> takenInput;  // this frame's batch, kept for its capacity
    bool focused = true;                 // the window has the keyboard focus
    // The focus went and has not come back since; the next batch's end pauses for it once.
    bool focusLossPending = false;
    bool levelSkipRequested = false;  // the next-level key, carried out after the frame
    // F12 asks while playing (a paused game leaves the key to its menu); the frame is saved once
    // drawn, before the swap. A pause coming first drops the request.
    bool screenshotRequested = false;
    UseHint useHint;
    FrozenFrame pausedPicture;
    MenuDrawer menuDrawer;
    bool cursorToCapture = false;  // set on resume, done by the next frame
    bool levelsPageShown = false;  // the menu was on its Levels page after the last input
    bool levelsPageAsked = false;  // openLevelsPage, carried out after the next playing frame
    GamepadEdges gamepadEdges;
    SettingsSaves settingsSaves;
    bool fileWritesGivenUp = false;  // a wait for the file worker gave up
    // Declared last, so it goes first: no report runs once what it tells of is gone.
    FileWorker fileWorker;
};

// Everything the program's entry does between loading the GL entry points and running the loop:
// the Game, the physics world with the player's body, the level (`alone`'s file when given), the
// input callbacks and GL state.
Game* startGame(Window& window, const LevelFileToPlay& alone = {});
