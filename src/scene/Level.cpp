// The level's per-frame work: behaviours and the flashlight, then drawing.
#include "scene/Level.h"

#include "camera/CameraList.h"
#include "render/FrameRenderer.h"
#include "scene/SceneObject.h"
#include "scene/SceneUpdate.h"

void Level::update(double deltaT) {
    updateSceneObject(*scene, deltaT);
    followCamera(*flashlight, currentCameraRef());
}

void Level::render(int32_t pass) {
    setFrameUniforms(*simpleShader, *skyboxShader, *flashlight, currentCameraRef());
    scene->draw(pass);
}
