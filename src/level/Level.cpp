// The level's per-frame work: behaviours and the flashlight, then drawing.
#include "level/Level.h"

#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "level/SceneUpdate.h"
#include "render/FrameRenderer.h"
#include "scene/SceneObject.h"

// The root holds the modules in their row, then the skybox, and has no behaviour of its own.
void Level::update(double deltaT) {
    if (dormancy.follow(currentCameraRef().position, deltaT, !frameState.frustumCulling)) {
        view.setAwake(dormancy.awake());
    }
    const std::vector<bool>& awake = dormancy.awake();
    for (size_t part = 0; part < scene->plainChildren.size(); ++part) {
        if (part >= awake.size()) {
            updateSceneObject(*scene->plainChildren[part], deltaT);
        } else if (awake[part]) {
            updateSceneObject(*scene->plainChildren[part], dormancy.secondsToRun(part));
        }
    }
    followCurrentCamera();
}

void Level::updateView() {
    const std::vector<bool>& awake = dormancy.awake();
    for (size_t part = 0; part < scene->plainChildren.size(); ++part) {
        if (part >= awake.size() || awake[part]) {
            updateCameraVisibility(*scene->plainChildren[part]);
        }
    }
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
