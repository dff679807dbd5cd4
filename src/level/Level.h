// The level: its shaders, its thirteen models, the four prototype subtrees built from them, the
// live scene tree and the flashlight. The Game owns the one Level from start-up to the end and runs
// loadShaders, loadModels, buildArchitecture and initScene in that order; a level change deletes
// `scene` (after clearing the physics world) and runs initScene again. GL context current throughout.
#pragma once

#include "level/DormantModules.h"
#include "level/LevelView.h"
#include "levelfile/LevelDescription.h"
#include "render/Flashlight.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ObjectLoader;
class SceneObject;
class Shader;

class Level {
public:
    Level();
    // The teardown: scene, prototypes, templates, models, shaders, then the texture cache.
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void loadShaders();
    void loadModels();
    void buildArchitecture();
    // Builds `scene` from `levels[currentLevel - 1]`, registers it with the physics world (which
    // must be empty of level bodies) and switches a new flashlight on.
    void initScene();

    // Once per frame after initScene: the scene's behaviours (of the modules awake, each with the
    // time it slept), then the flashlight follows the current camera, and the view works out what
    // that camera sees.
    void update(double deltaT);
    // The same view worked out again with the world standing still: no behaviour, animation or
    // clock runs. For a picture drawn again after the projection changed, as behind the pause menu.
    void updateView();
    // Sets the per-frame uniforms from the current camera and the flashlight, then draws what the
    // view found visible in its last update for the pass (0 opaque, 1 transparent).
    void render(int32_t pass);

    int32_t currentLevel = 1;
    int32_t levelCount = 2;
    // The levels of this start in the order they are played, as their files describe them; set
    // before the first initScene.
    std::vector<LevelDescription> levels;
    std::unique_ptr<Flashlight> flashlight;

    std::unique_ptr<ObjectLoader> separation;
    std::unique_ptr<ObjectLoader> separationDoor;
    std::unique_ptr<ObjectLoader> corridorWithWindow;
    std::unique_ptr<ObjectLoader> corridorWindow;
    std::unique_ptr<ObjectLoader> corridorModel;
    std::unique_ptr<ObjectLoader> skybox;
    std::unique_ptr<ObjectLoader> cubeObstacle;
    std::unique_ptr<ObjectLoader> barObstacle;
    std::unique_ptr<ObjectLoader> airTube;
    std::unique_ptr<ObjectLoader> airStation;
    std::unique_ptr<ObjectLoader> airStationDisplay;
    std::unique_ptr<ObjectLoader> airStationTorus;
    std::unique_ptr<ObjectLoader> airFan;

    std::unique_ptr<Shader> simpleShader;
    std::unique_ptr<Shader> hudShader;
    std::unique_ptr<Shader> skyboxShader;

    // Prototypes: built once, only ever copied into `scene`.
    std::unique_ptr<SceneObject> corridor;
    std::unique_ptr<SceneObject> airfan;
    std::unique_ptr<SceneObject> airstationInteract;
    std::unique_ptr<SceneObject> scene;
    std::unique_ptr<SceneObject> skyboxModule;
    LevelView view;
    DormantModules dormancy;  // over the scene's modules, the root's first plain children

private:
    // The flashlight and the view follow the current camera, once the objects' `visible` flags
    // are set for it.
    void followCurrentCamera();

    // Template copies made for the prototypes; later ones belong to one scene build.
    size_t prototypeTemplateCopies = 0;
};
