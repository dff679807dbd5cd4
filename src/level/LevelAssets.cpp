// The level's assets: shaders, the thirteen models with the physics template catalogue, and the
// teardown that releases them.
#include "level/Level.h"

#include "core/StartupTimes.h"
#include "import/ObjectLoader.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "scene/SceneObject.h"

#include <iostream>

namespace {

// One model: the Level member it fills, the name given to ObjectLoader, the file, the mesh kind,
// and whether it takes the skybox shader instead of the simple one.
struct ModelEntry {
    std::unique_ptr<ObjectLoader> Level::*field;
    const char* displayName;
    const char* path;
    MeshKind kind;
    bool skyboxShader;
};

// Load and teardown order.
const ModelEntry modelTable[] = {
    {&Level::separation, "Separation", "Meshes/corridor/separation.dae", Textured, false},
    {&Level::separationDoor, "Separation Door", "Meshes/corridor/separation_door.dae", Textured, false},
    {&Level::corridorWithWindow, "Corridor With Window", "Meshes/corridor/corridor_w_window.dae", Textured,
     false},
    {&Level::corridorWindow, "Corridor Window", "Meshes/corridor/corridor_window.dae", Textured, false},
    {&Level::corridorModel, "Corridor", "Meshes/corridor/corridor.dae", Textured, false},
    {&Level::cubeObstacle, "Cube Obstacle", "Meshes/obstacles/cube.dae", Textured, false},
    {&Level::barObstacle, "Bar Obstacle", "Meshes/obstacles/barObstacle.dae", Textured, false},
    {&Level::airFan, "Air Fan", "Meshes/obstacles/bigFan.dae", Textured, false},
    {&Level::airTube, "Air Tube", "Meshes/environment/airTube.dae", Plain, false},
    {&Level::airStation, "Air Station", "Meshes/environment/airStation.dae", Textured, false},
    {&Level::airStationDisplay, "Air Station Display", "Meshes/environment/airStationDisplay.dae",
     AnimatedTexture, false},
    {&Level::airStationTorus, "Air Station Torus", "Meshes/environment/airTorus.dae", Textured, false},
    {&Level::skybox, "Skybox", "Meshes/environment/skybox.dae", Textured, true},
};

void announce(const char* step) { std::cout << step << std::endl; }

}  // namespace

Level::Level() = default;

// The scene and the prototypes built from the models go first. The physics templates and models
// follow, and the shaders that were handed to the models go after them.
Level::~Level() {
    announce("deleting scene");
    scene.reset();
    announce("deleting corridor");
    corridor.reset();
    announce("deleting airfan");
    airfan.reset();
    announce("deleting airstationInteract");
    airstationInteract.reset();
    skyboxModule.reset();
    announce("deleting Meshes");
    deletePhysicsTemplates();
    // The models are released in the table's order, the same order they were loaded.
    for (const ModelEntry& entry : modelTable) {
        (this->*entry.field).reset();
    }
    simpleShader.reset();
    hudShader.reset();
    skyboxShader.reset();
    releaseTextures();
}

// This must run before loadModels, which passes each model skyboxShader.get() or
// simpleShader.get(); those are null until these are made.
void Level::loadShaders() {
    announce("Loading Shader");
    hudShader = std::make_unique<Shader>("Shader/hud.vert", "Shader/hud.frag");
    simpleShader = std::make_unique<Shader>("Shader/simple.vert", "Shader/simple.frag");
    skyboxShader = std::make_unique<Shader>("Shader/skybox.vert", "Shader/skybox.frag");
}

void Level::loadModels() {
    announce("Loading Meshes");
    for (const ModelEntry& entry : modelTable) {
        // Only the skybox entry sets the flag, so it alone gets the skybox shader.
        Shader* shader = entry.skyboxShader ? skyboxShader.get() : simpleShader.get();
        this->*entry.field =
            std::make_unique<ObjectLoader>(entry.path, shader, entry.kind, entry.displayName);
    }
    // The step is declared after the model loop, so the model loading falls outside what is timed
    // into physicsMs.
    const StartupStep timed(&StartupTimes::physicsMs);
    registerPhysicsTemplates();
}
