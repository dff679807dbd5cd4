// The level's per-frame work: behaviours and the flashlight, then drawing.
#include "level/Level.h"

#include "camera/CameraList.h"
#include "level/SceneUpdate.h"
#include "render/FrameRenderer.h"
#include "scene/SceneObject.h"

void Level::update(double deltaT) {
    updateSceneObject(*scene, deltaT);
    followCurrentCamera();
}

void Level::updateView() {
    updateCameraVisibility(*scene);
    followCurrentCamera();
}

void Level::followCurrentCamera() {
    const Camera& camera = currentCameraRef();
    followCamera(*flashlight, camera);
    view.update(camera, projectionMatrix(camera));
}

void Level::render(int32_t pass) {
    setFrameUniforms(*simpleShader, *skyboxShader, *flashlight, currentCameraRef());
    view.draw(pass);
}
