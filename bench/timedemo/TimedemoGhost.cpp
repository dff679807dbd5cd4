/*
 * Builds a made-up ghost run for level 1: a straight walk from the camera's start position to
 * beyond the exit, at the start height and facing 180 degrees, with the flashlight on. It writes
 * that run as the level's ghost into a fresh scratch folder under /tmp, then points the Game's
 * best times and ghosts at that folder. The destructor first waits for the Game's pending file
 * writes, then removes the folder, so no write is still going into it when it disappears.
 */
#include "TimedemoGhost.h"

#include "app/game/Game.h"
#include "camera/Camera.h"
#include "core/GhostFile.h"
#include "level/Level.h"
#include "levelfile/LevelHash.h"

#include <cstdlib>
#include <filesystem>

namespace {

// About as long as the route takes through level 1, from the start to beyond the exit trigger.
constexpr double walkSeconds = 40.0;
constexpr float exitZ = 69.0f;

GhostRun walkDownTheMiddle(const LevelDescription& level) {
    GhostRun run;
    run.levelId = level.id;
    run.levelHash = levelPlayHash(level);
    run.levelSeconds = walkSeconds;
    // These are the door times stored with the run, in level seconds within the 40 s walk.
    run.doorSeconds = {2.0f, 36.0f};
    // The loop runs to samples inclusive, so there are samples + 1 entries. The last one has along
    // 1, which puts it exactly at walkSeconds and at exitZ.
    const auto samples = static_cast<size_t>(walkSeconds * ghostSamplesPerSecond);
    for (size_t index = 0; index <= samples; ++index) {
        const float along = static_cast<float>(index) / static_cast<float>(samples);
        GhostSample sample;
        sample.levelSeconds = static_cast<float>(walkSeconds * along);
        sample.eye = {cameraStartPosition.x, cameraStartPosition.y,
                      cameraStartPosition.z + (exitZ - cameraStartPosition.z) * along};
        sample.yawDegrees = 180.0f;
        sample.flashlightOn = true;
        run.samples.push_back(sample);
    }
    return run;
}

}  // namespace

TimedemoGhost::TimedemoGhost(Game& running) : game(running) {
    char pattern[] = "/tmp/corvalen-timedemo-XXXXXX";
    // mkdtemp fills in the XXXXXX in place. On failure folder stays empty, so the destructor
    // removes nothing.
    if (mkdtemp(pattern) == nullptr) {
        why = "cannot make a scratch data folder";
        return;
    }
    folder = pattern;
    // An empty string from writeGhost is kept as no failure. loadBestTimes is still called when
    // the write failed.
    why = writeGhost(ghostFilePath(folder, "station.level1"), walkDownTheMiddle(running.level->levels.at(0)));
    running.loadBestTimes(folder);
}

TimedemoGhost::~TimedemoGhost() {
    // The wait comes before the removal, so writes the Game still has pending into the folder
    // finish first.
    game.waitForFileWrites();
    if (!folder.empty()) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder, ignored);
    }
}
