// A level file played alone: read at start in place of the shipped levels, and rebuilt whenever
// its file is saved again while it is played.
#include "app/game/Game.h"

#include "camera/CameraList.h"
#include "core/PlayerState.h"
#include "core/Translation.h"
#include "level/Level.h"
#include "level/PlayerRoom.h"
#include "levelfile/LevelFile.h"
#include "physics/BulletPhysics.h"
#include "physics/PlayerBody.h"
#include "scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <iostream>

namespace {

constexpr double levelNoticeSeconds = 6.0;

}  // namespace

std::optional<LevelDescription> Game::readPlayedLevelFile(const LevelFileToPlay& file) {
    LevelFileReading reading = readLevelFile(file.path, file.shownName);
    // Unknown keys are named on standard error only: a file full of them would flood the window.
    printLevelFileWarnings(reading, std::cerr);
    if (!reading.level) {
        std::cerr << "Level file refused: " << reading.error << std::endl;
        notice.show(filledIn(translated("Level file refused: %s"), reading.error.c_str()),
                    levelNoticeSeconds);
    }
    return std::move(reading.level);
}

bool Game::followLevelFile(double deltaT) {
    if (!levelFileWatch || !levelFileWatch->changed(deltaT)) {
        return false;
    }
    std::optional<LevelDescription> edited = readPlayedLevelFile({levelFileWatch->path(), levelFileName});
    if (!edited) {
        return false;
    }
    Camera& camera = *cameraList.at(0);
    const btVector3 centre = camera.body->getWorldTransform().getOrigin();
    const glm::vec3 stood(centre.x(), centre.y(), centre.z());
    BulletPhysics::clearWorld();
    level->scene.reset();
    ghostRace.levelEdited(*edited);
    level->levels.at(0) = std::move(*edited);
    level->initScene();
    // An edit is not a new level: the light stays as the player had it.
    level->flashlight->on = player->flashlightOn ? 1 : 0;
    if (playerFitsAt(stood, level->levels[0].modules)) {
        // The new body goes where the old one was; the next step puts the eye back above it.
        camera.position = stood;
    } else {
        returnCameraToStart(camera);
    }
    bindPlayerCamera();
    runClock.levelEdited();
    std::cout << "Level reloaded: " << levelFileName << std::endl;
    notice.show(translated("Level reloaded: its time no longer counts"), levelNoticeSeconds,
                NoticeTone::Information);
    return true;
}
