/*
 * Keeps one level's race against its ghost between the Game's calls. levelStarted resets every
 * per-level field and loads the ghost, and playingFrame records the player's pose and moves the
 * shown ghost on by the level's clock. doorOpened and levelFinished compare the player's times
 * with the ghost's and set a split that splitShowing returns until ageSplit has used up its life.
 * Sweeping stale temporaries and writing a kept run are posted to the FileWorker. withGhostSplits
 * then joins the collected per-level splits onto an end card's lines.
 */
#include "app/game/GhostRace.h"

#include "camera/Camera.h"
#include "core/GhostPlayback.h"
#include "core/Translation.h"
#include "levelfile/LevelHash.h"

#include <algorithm>
#include <iostream>
#include <memory>

void GhostRace::useDataFolder(const std::string& dataFolder, FileWorker& worker) {
    folder = dataFolder;
    if (folder.empty()) {
        return;
    }
    // The init-capture copies the ghost folder path into the task, which runs later on the worker;
    // the report after it ignores what the task returns.
    worker.post(
        [ghosts = ghostFolder(folder)] {
            removeStaleGhostTemporaries(ghosts, std::time(nullptr));
            return std::string();
        },
        [](const std::string&) {});
}

std::string GhostRace::levelStarted(const std::string& levelKey, const LevelDescription& level, bool tell,
                                    std::time_t now) {
    // Every per-level field is reset before the load, so a level whose ghost does not fit never
    // races the one before's ghost.
    key = levelKey;
    levelId = level.id;
    levelHash = levelPlayHash(level);
    ghost.reset();
    shownPose.reset();
    cursor = 0;
    doorsOpened = 0;
    recorder.start();
    GhostLoad load = loadGhost(ghostFilePath(folder, key), levelId, levelHash, now);
    // The fit is kept even when it is not Fits, because keepsAsGhost reads it at the level's end.
    existing = load.fit;
    if (!load.message.empty()) {
        std::cerr << load.message << std::endl;
    }
    if (load.fit == GhostFit::Fits) {
        ghost = std::move(load.run);
        return "";
    }
    // Only these three fits are told; Missing, for one, returns "" silently.
    const bool worthTelling = tell && (load.fit == GhostFit::OtherVersion ||
                                       load.fit == GhostFit::OtherLevel || load.fit == GhostFit::Unreadable);
    // insert's second is false for a key told before, so a level restarted later says nothing
    // again while this object lives.
    if (!worthTelling || !toldKeys.insert(key).second) {
        return "";
    }
    return load.fit == GhostFit::Unreadable
               ? translated("Ghost unreadable: the file is set aside (see the console)")
               : translated("No ghost: it was recorded on another version of this level");
}

void GhostRace::playingFrame(double levelSeconds, const Camera& player, bool flashlightOn, bool debugMode,
                             bool shown) {
    ghostShown = shown;
    // Done on every debug frame, so the ghost stays gone until the next levelStarted loads it
    // again.
    if (debugMode) {
        recorder.drop();
        ghost.reset();
    }
    if (recorder.recording()) {
        GhostSample pose;
        pose.eye = {player.position.x, player.position.y, player.position.z};
        pose.yawDegrees = player.yaw;
        pose.pitchDegrees = player.pitch;
        pose.rollDegrees = player.roll;
        pose.flashlightOn = flashlightOn;
        recorder.sample(levelSeconds, pose);
    }
    // With no ghost or the setting off, the pose becomes none at once, so the figure vanishes in
    // the same frame.
    shownPose = ghost && shown ? ghostPoseAt(ghost->samples, levelSeconds, cursor) : std::nullopt;
}

void GhostRace::doorOpened(double levelSeconds) {
    // Counted before any check, so door numbers stay in step with the ghost's even while it is
    // hidden; the third door opened reads doorSeconds[2].
    const size_t door = doorsOpened++;
    recorder.doorOpened(levelSeconds);
    // A ghost that opened fewer doors than the player gives no split for the extra ones.
    if (ghost && ghostShown && door < ghost->doorSeconds.size()) {
        showSplit(splitAgainstGhost(levelSeconds, ghost->doorSeconds[door]), doorSplitSeconds);
    }
}

void GhostRace::dropRecording() { recorder.drop(); }

void GhostRace::levelEdited(const LevelDescription& edited) {
    recorder.drop();
    if (levelPlayHash(edited) != levelHash) {
        ghost.reset();
        shownPose.reset();
    }
}

const Split* GhostRace::splitShowing() const {
    // A door split with a life of 2.0 is returned until frames adding up to 2.0 seconds have aged
    // it, then null.
    return shownSplit && splitAgeSeconds < splitLifeSeconds ? &*shownSplit : nullptr;
}

void GhostRace::showSplit(const std::optional<Split>& split, double lifeSeconds) {
    // An empty split leaves whatever split is showing in place.
    if (split) {
        shownSplit = split;
        splitAgeSeconds = 0.0;
        splitLifeSeconds = lifeSeconds;
    }
}

void GhostRace::levelFinished(const LevelFinish& finish, bool newBest, FileWorker& worker,
                              FileWorker::Report sayNotSaved) {
    std::optional<Split> split;
    if (ghost && ghostShown && finish.levelTime.seconds) {
        split = splitAgainstGhost(*finish.levelTime.seconds, ghost->levelSeconds);
    }
    // An empty entry is pushed even without a split, so entry n always belongs to the nth finished
    // level, as withGhostSplits expects.
    finishedSplits.push_back(split ? split->text : "");
    const double levelSeconds = finish.levelTime.seconds.value_or(0.0);
    std::optional<GhostRun> recorded = recorder.finish(levelId, levelHash, levelSeconds);
    const std::string path = ghostFilePath(folder, key);
    // existing becomes Fits as soon as the write is posted, before the worker has written the
    // file.
    if (recorded && !path.empty() && keepsAsGhost(finish.levelTime, newBest, existing)) {
        existing = GhostFit::Fits;
        // The run is held by a shared pointer, so the task's capture copies a pointer and not the
        // samples.
        auto run = std::make_shared<GhostRun>(std::move(*recorded));
        worker.post([path, run] { return writeGhost(path, *run); }, std::move(sayNotSaved));
    }
    ghost.reset();
    shownPose.reset();
    // The exit split replaces any door split still showing and lasts four seconds.
    showSplit(split, exitSplitSeconds);
}

std::string withGhostSplits(const std::string& timesText, const std::vector<std::string>& splits) {
    std::string text;
    size_t line = 0;
    size_t start = 0;
    // The <= check lets a last empty line still take its split; "" with splits {"+1.2"} gives "
    // +1.2", and "A\nB" with {"+1.0", ""} gives "A  +1.0\nB".
    while (start <= timesText.size()) {
        const size_t end = std::min(timesText.find('\n', start), timesText.size());
        text.append(timesText, start, end - start);
        if (line < splits.size() && !splits[line].empty()) {
            text += "  " + splits[line];
        }
        // No newline is added after the last line, so the text never gains a trailing newline it
        // did not have.
        if (end < timesText.size()) {
            text += '\n';
        }
        start = end + 1;
        ++line;
    }
    return text;
}
