#include "CorridorGrowth.h"

#include "FrameStats.h"
#include "playthrough_route.h"

#include "app/game/Game.h"
#include "core/FrameState.h"
#include "core/StartupTimes.h"
#include "import/ObjectLoader.h"
#include "level/Level.h"
#include "levelfile/LevelFile.h"
#include "physics/BulletPhysics.h"
#include "scene/SceneObject.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iostream>

namespace {

// Level 1's file in the game folder: the placements every module of the long level repeats.
const char* const levelOnePath = "levels/station/level1.toml";

constexpr int32_t shortLevelNumber = 1;
constexpr int32_t longLevelNumber = 2;
constexpr int32_t buildTurns = 8;          // builds of each level, in turns
constexpr int32_t startSettleFrames = 10;  // after a build: the first frames upload and settle
constexpr int32_t startFrames = 40;
constexpr int32_t walkFrameLimit = 4000;

// On the long level the route's exit door is a door on the way: through its tunnel up to the next
// module's entry door, open it and walk on into that module.
// clang-format off
const RouteInput walkOn[] = {
    {longLevelNumber, 2820, GLFW_KEY_W, GLFW_RELEASE},
    {longLevelNumber, 2820, GLFW_KEY_SPACE, GLFW_PRESS},
    {longLevelNumber, 2940, GLFW_KEY_W, GLFW_PRESS},
};
// clang-format on
constexpr int32_t longWalkEndFrame = 3180;

double median(const std::vector<double>& values) { return summarizeFrames(values).medianMs; }

LevelDescription repeatedModules(const LevelDescription& one, int32_t modules) {
    LevelDescription repeated = one;
    repeated.id = one.id + "-x" + std::to_string(modules);
    repeated.modules = modules;
    repeated.placements.clear();
    for (int32_t module = 1; module <= modules; ++module) {
        for (LevelPlacement placed : one.placements) {
            placed.module = module;
            repeated.placements.push_back(placed);
        }
    }
    return repeated;
}

// Builds the level of that number as a level change does, camera back at the start; the wall time
// of the build. The level before goes first, untimed: its teardown is not this level's build.
double buildLevel(Game& running, int32_t levelNumber) {
    BulletPhysics::clearWorld();
    running.level->scene.reset();
    running.level->currentLevel = levelNumber - 1;
    const auto start = StartupClock::now();
    running.nextLevel(LevelEnd::Skipped);
    return millisecondsSince(start);
}

// Runs a frame; unless it built another level, adds its figures to `frames`. Whether it did.
bool timeFrame(Game& running, LevelFrames& frames) {
    const int32_t levelNumber = running.level->currentLevel;
    const FrameTimer timer;
    running.runFrame(routeFrameSeconds);
    if (running.level->currentLevel != levelNumber) {
        return true;
    }
    timer.addTo(frames.times);
    frames.costs.add(running.lastFrameCosts, frames.times.cpuMs.frameTimesMs.back());
    frames.drawnObjects.push_back(frameState.drawnObjects);
    return false;
}

int32_t openDoorsBelow(const SceneObject& object, const Mesh* doorMesh) {
    int32_t open = 0;
    for (const MeshSceneObject* meshObject : object.meshChildren) {
        if (meshObject->mesh == doorMesh && meshObject->animationTransform != glm::mat4(1.0f)) {
            ++open;
        }
        open += openDoorsBelow(*meshObject, doorMesh);
    }
    for (const SceneObject* plain : object.plainChildren) {
        open += openDoorsBelow(*plain, doorMesh);
    }
    return open;
}

void releaseWalkingKeys(Game& running) {
    for (const int key : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D}) {
        pressKey(running, key, GLFW_RELEASE);
    }
}

// Walks the level from its start with the route's level-1 keys (and walkOn's on the long level)
// until it ends or `endFrame`; whether its exit built the next level. The frame that built it is
// left out. `doorsOpened` is set to the doors standing open before the level ended.
bool walk(Game& running, int32_t levelNumber, int32_t endFrame, LevelFrames& frames, int32_t& doorsOpened) {
    std::vector<RouteInput> keys;
    for (const RouteInput& input : playthroughRoute()) {
        if (input.level == 1) {
            keys.push_back(input);
        }
    }
    if (levelNumber == longLevelNumber) {
        keys.insert(keys.end(), std::begin(walkOn), std::end(walkOn));
    }
    buildLevel(running, levelNumber);
    size_t nextKey = 0;
    bool exited = false;
    for (int32_t frame = 0; frame < endFrame && !exited; ++frame) {
        for (; nextKey < keys.size() && keys[nextKey].frame <= frame; ++nextKey) {
            pressKey(running, keys[nextKey].key, keys[nextKey].action);
        }
        exited = timeFrame(running, frames);
        if (!exited) {
            doorsOpened = openDoorsBelow(*running.level->scene, running.level->separationDoor->mesh);
        }
    }
    releaseWalkingKeys(running);
    return exited;
}

// One row: the short level's median, the long one's and their ratio.
void printRow(std::ostream& out, const char* name, const std::vector<double>& shortValues,
              const std::vector<double>& longValues) {
    char line[160];
    const double shortMedian = median(shortValues);
    const double longMedian = median(longValues);
    std::snprintf(line, sizeof line, "  %-28s %10.3f %10.3f %7.2fx\n", name, shortMedian, longMedian,
                  shortMedian > 0.0 ? longMedian / shortMedian : 0.0);
    out << line;
}

std::vector<double> part(const std::vector<double>& values, size_t first, size_t end) {
    return {values.begin() + static_cast<std::ptrdiff_t>(std::min(first, values.size())),
            values.begin() + static_cast<std::ptrdiff_t>(std::min(end, values.size()))};
}

// The frames from `first` up to `end` (the frame counts, not the bursts).
LevelFrames part(const LevelFrames& frames, size_t first, size_t end) {
    LevelFrames kept;
    kept.times.wallMs.frameTimesMs = part(frames.times.wallMs.frameTimesMs, first, end);
    kept.times.cpuMs.frameTimesMs = part(frames.times.cpuMs.frameTimesMs, first, end);
    kept.costs.physicsMs = part(frames.costs.physicsMs, first, end);
    kept.costs.updateMs = part(frames.costs.updateMs, first, end);
    kept.costs.drawMs = part(frames.costs.drawMs, first, end);
    kept.drawnObjects = part(frames.drawnObjects, first, end);
    return kept;
}

void printFrames(std::ostream& out, const LevelFrames& shortFrames, const LevelFrames& longFrames) {
    printRow(out, "frame, wall ms", shortFrames.times.wallMs.frameTimesMs,
             longFrames.times.wallMs.frameTimesMs);
    printRow(out, "frame, process CPU ms", shortFrames.times.cpuMs.frameTimesMs,
             longFrames.times.cpuMs.frameTimesMs);
    printRow(out, "physics, CPU ms", shortFrames.costs.physicsMs, longFrames.costs.physicsMs);
    printRow(out, "update, CPU ms", shortFrames.costs.updateMs, longFrames.costs.updateMs);
    printRow(out, "draw submission, CPU ms", shortFrames.costs.drawMs, longFrames.costs.drawMs);
    printRow(out, "objects drawn", shortFrames.drawnObjects, longFrames.drawnObjects);
}

}  // namespace

CorridorGrowthRun measureCorridorGrowth(Game& running) {
    CorridorGrowthRun run;
    const LevelFileReading levelOne = readLevelFile(levelOnePath);
    if (!levelOne.level) {
        std::cerr << "timedemo: " << levelOne.error << std::endl;
        return run;
    }
    running.level->levels = {*levelOne.level, repeatedModules(*levelOne.level, longLevelModules)};
    running.level->levelCount = static_cast<int32_t>(running.level->levels.size());
    for (int32_t turn = 0; turn < buildTurns; ++turn) {
        for (const int32_t levelNumber : {shortLevelNumber, longLevelNumber}) {
            const bool isLong = levelNumber == longLevelNumber;
            (isLong ? run.longBuildMs : run.shortBuildMs).push_back(buildLevel(running, levelNumber));
            LevelFrames& start = isLong ? run.longStart : run.shortStart;
            for (int32_t frame = 0; frame < startSettleFrames; ++frame) {
                running.runFrame(routeFrameSeconds);
            }
            for (int32_t frame = 0; frame < startFrames; ++frame) {
                timeFrame(running, start);
            }
            start.times.closeBurst();
        }
    }
    run.shortWalkReachedExit =
        walk(running, shortLevelNumber, walkFrameLimit, run.shortWalk, run.shortWalkDoors);
    walk(running, longLevelNumber, longWalkEndFrame, run.longWalk, run.longWalkDoors);
    return run;
}

void printCorridorGrowth(std::ostream& out, const CorridorGrowthRun& run) {
    out << "\nthe corridor's length: level 1 (1 module) beside " << longLevelModules
        << " of its modules in a row, each with level 1's placements; medians\n"
        << "                                 1 module " << longLevelModules << " modules   ratio\n"
        << "at the start, standing still (" << buildTurns << " builds of each in turns, " << startFrames
        << " frames after each):\n";
    printFrames(out, run.shortStart, run.longStart);
    const double startRatio = median(pairedRatios(run.longStart.times.cpuMs, run.shortStart.times.cpuMs));
    char line[200];
    std::snprintf(line, sizeof line, "  frame CPU, burst by burst %22.2fx  aim <= 1.2x   %s\n", startRatio,
                  startRatio <= 1.2 ? "met" : "MISSED");
    out << line;
    printRow(out, "level build, wall ms", run.shortBuildMs, run.longBuildMs);
    // The same frames of the route on both levels, up to the exit of the one module; the long
    // level's walk on beyond it set against the same frames of the short one.
    const size_t sharedFrames = run.shortWalk.drawnObjects.size();
    const size_t walkOnFrames = run.longWalk.drawnObjects.size();
    out << "along the walk, the play-through's level-1 route up to the exit of the 1 module (" << sharedFrames
        << " frames; doors opened: " << run.shortWalkDoors << "):\n";
    printFrames(out, run.shortWalk, part(run.longWalk, 0, sharedFrames));
    out << "the " << longLevelModules << " modules' walk on through the tunnel and the next module's door ("
        << walkOnFrames - std::min(walkOnFrames, sharedFrames)
        << " frames; doors opened: " << run.longWalkDoors << "), beside the walk above:\n";
    printFrames(out, run.shortWalk, part(run.longWalk, sharedFrames, walkOnFrames));
    if (!run.shortWalkReachedExit) {
        out << "  the walk on 1 module did not reach its exit\n";
    }
}
