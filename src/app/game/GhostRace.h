// The race against a level's ghost: records the player's path through each level, keeps a finished
// level's recording as its ghost (written by the file worker), replays the ghost with the level's
// clock and gives the splits at each door and exit. The Game owns one and calls it at a level's start,
// each playing frame, each door opened and a level's end; the figure itself is drawn by
// level/GhostFigure.h at the pose it gives. Main thread.
#pragma once

#include "core/FileWorker.h"
#include "core/GhostFile.h"
#include "core/GhostRecorder.h"
#include "core/GhostRules.h"
#include "core/RunClock.h"
#include "levelfile/LevelDescription.h"

#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Camera;

class GhostRace {
public:
    // Where the ghosts are kept: `<dataFolder>/ghosts`; "" keeps none and shows none. Temporary files
    // a killed game left there are swept by the worker once stale.
    void useDataFolder(const std::string& dataFolder, FileWorker& worker);
    // A level's first frame, `levelKey` naming its ghost file: loads the ghost when it fits and starts
    // the recording. Returns a line for the window when the ghost cannot race for a reason the
    // player should hear, once per level and start of the game, and only while `tell` (ghosts are
    // shown); otherwise "". Why a file was set aside goes to standard error.
    std::string levelStarted(const std::string& levelKey, const LevelDescription& level, bool tell,
                             std::time_t now);
    // One playing frame at `levelSeconds` of the level's clock: the player's pose is recorded, and
    // the ghost moves on, seen and split against while `shown` (the setting, read every frame so a
    // change in the menu holds at once). Debug mode drops the level's recording and its ghost.
    void playingFrame(double levelSeconds, const Camera& player, bool flashlightOn, bool debugMode,
                      bool shown);
    // The player opened a door of the level at `levelSeconds`, the first time it was used: the split
    // against the ghost's time at the same door shows for two seconds, when the ghost has one.
    void doorOpened(double levelSeconds);
    // The level can no longer be finished (the player ran out of air): nothing it recorded is kept.
    // A skip keeps nothing by the keeping rules, a reload by levelEdited.
    void dropRecording();
    // The level played alone was rebuilt from its edited file: the recording is dropped, and the
    // ghost hidden unless the edit left the level as it was built.
    void levelEdited(const LevelDescription& edited);
    // The level ended as `finish` says, `newBest` when it set a best time: its recording is posted to
    // `worker` as the level's ghost when it is to be kept (keepsAsGhost), a failure said through
    // `sayNotSaved`. The level's split against the ghost, when it had one, shows as long as the
    // timer shows the level's.
    void levelFinished(const LevelFinish& finish, bool newBest, FileWorker& worker,
                       FileWorker::Report sayNotSaved);
    // The split the window shows now, near the timer; null when none.
    const Split* splitShowing() const;
    // Counts a shown frame of `frameSeconds` against the split's life.
    void ageSplit(double frameSeconds) { splitAgeSeconds += frameSeconds; }

    // Where the ghost is this frame; none when no ghost races or it has left the level.
    const std::optional<GhostSample>& pose() const { return shownPose; }
    // Each finished level's split against its ghost, in the order finished ("" for none), since the
    // run began.
    const std::vector<std::string>& levelSplits() const { return finishedSplits; }
    // A new run begins (a set or a chosen level started afresh): the splits of the one before go.
    void runStarted() { finishedSplits.clear(); }

    static constexpr double doorSplitSeconds = 2.0;
    static constexpr double exitSplitSeconds = 4.0;

private:
    void showSplit(const std::optional<Split>& split, double lifeSeconds);

    std::string folder;
    std::string key;
    std::string levelId;
    uint64_t levelHash = 0;
    GhostFit existing = GhostFit::Missing;
    std::optional<GhostRun> ghost;  // the fitting ghost while it races
    bool ghostShown = false;        // as the last playing frame was told
    size_t cursor = 0;
    std::optional<GhostSample> shownPose;
    GhostRecorder recorder;
    size_t doorsOpened = 0;          // by the player in this level, whether or not it is recorded
    std::set<std::string> toldKeys;  // levels whose unshown ghost the window has told of
    std::vector<std::string> finishedSplits;
    std::optional<Split> shownSplit;
    double splitAgeSeconds = 0.0;
    double splitLifeSeconds = 0.0;
};

// `timesText`'s lines (an end card's, "Level 1\t1:23.45") each with its level's split after it, as
// the levels were finished; lines without one stay as they are.
std::string withGhostSplits(const std::string& timesText, const std::vector<std::string>& splits);
