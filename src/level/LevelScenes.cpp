// The two levels: the corridor and skybox copies plus what each level places into the corridor's
// sections, registered with the physics world.
#include "level/Level.h"

#include "import/ObjectLoader.h"
#include "level/LevelPlacement.h"
#include "physics/BulletPhysics.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scene/SceneObject.h"
#include "scenephysics/PhysicsRegistration.h"

#include <btBulletDynamicsCommon.h>

#include <iostream>

namespace {

const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);
const glm::mat4 identity(1.0f);

// Corridor sections the placements go into.
constexpr int32_t firstSectionId = 10141;
constexpr int32_t windowSectionId = 10131;
constexpr int32_t lastSectionId = 10151;

struct PrototypePlacement {
    std::unique_ptr<SceneObject> Level::*prototype;
    int32_t parentId;
    glm::vec3 position;
    float angleAboutZ;
};

const PrototypePlacement levelOnePlacements[] = {
    {&Level::airfan, firstSectionId, {0.0f, 0.0f, 0.0f}, 0.0f},
    {&Level::airstationInteract, lastSectionId, {0.0f, 0.0f, 0.0f}, 0.0f},
};

const PrototypePlacement levelTwoPlacements[] = {
    {&Level::airfan, firstSectionId, {0.0f, 0.0f, 0.0f}, 180.0f},
    {&Level::airfan, firstSectionId, {0.0f, 0.0f, 7.0f}, 90.0f},
    {&Level::airfan, windowSectionId, {0.0f, 0.0f, 0.0f}, 270.0f},
    {&Level::airstationInteract, windowSectionId, {0.0f, 0.0f, 10.0f}, 0.0f},
    {&Level::airfan, lastSectionId, {0.0f, 0.0f, 0.0f}, 90.0f},
};

struct ObstaclePlacement {
    std::unique_ptr<ObjectLoader> Level::*model;
    const char* templateKey;
    int32_t id;
    glm::vec3 position;
    float angleDegrees;
    glm::vec3 axis;
};

// Level one's loose obstacles, all in the window section.
const ObstaclePlacement levelOneObstacles[] = {
    {&Level::cubeObstacle, "cube", 1001, {0.0f, 0.0f, 0.0f}, 0.0f, zAxis},
    {&Level::barObstacle, "barObstacle", 1002, {0.0f, -8.21256f, 0.0f}, 0.0f, zAxis},
    {&Level::barObstacle, "barObstacle", 1003, {2.0f, -8.21256f, 10.0f}, 30.0f, {0.0f, 0.4f, 1.0f}},
    {&Level::barObstacle, "barObstacle", 1004, {4.0f, -8.22f, -5.0f}, 90.0f, {0.3f, 1.0f, 0.3f}},
    {&Level::barObstacle, "barObstacle", 1005, {0.0f, 8.22f, -8.22f}, 180.0f, zAxis},
    {&Level::barObstacle, "barObstacle", 1006, {5.5f, -5.0f, 5.0f}, 60.0f, {0.0f, 0.4f, 1.0f}},
    {&Level::barObstacle, "barObstacle", 1007, {-5.0f, -7.5f, 0.0f}, 60.0f, {0.0f, 0.4f, -1.0f}},
};

template <size_t count>
void attachObstacles(Level& level, const ObstaclePlacement (&obstacles)[count]) {
    for (const ObstaclePlacement& obstacle : obstacles) {
        const glm::mat4 local = placement(obstacle.position, obstacle.angleDegrees, obstacle.axis);
        auto* object = new MeshSceneObject(local, (level.*obstacle.model)->mesh,
                                           lookupPhysicsTemplate(obstacle.templateKey), obstacle.id);
        attachByParentId(*level.scene, windowSectionId, object);
    }
}

template <size_t count>
void attachCopies(Level& level, const PrototypePlacement (&placements)[count]) {
    for (const PrototypePlacement& copy : placements) {
        const glm::mat4 local = placement(copy.position, copy.angleAboutZ, zAxis);
        attachByParentId(*level.scene, copy.parentId, new SceneObject(*(level.*copy.prototype), local));
    }
}

// Wakes every body, the newest first; static and kinematic bodies stay as they are.
void activateBodies() {
    btCollisionObjectArray& bodies = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    for (int index = bodies.size() - 1; index >= 0; --index) {
        bodies[index]->activate();
    }
}

}  // namespace

void Level::initScene() {
    std::cout << "init Scene" << std::endl;
    // The previous scene is gone: the template copies made for its loose obstacles go with it.
    releaseTemplateCopiesFrom(prototypeTemplateCopies);
    scene = std::make_unique<SceneObject>(identity, 1);
    scene->addChild(new SceneObject(*corridor, identity));
    scene->addChild(new SceneObject(*skyboxModule, identity));

    if (currentLevel == 1) {
        attachObstacles(*this, levelOneObstacles);
        attachCopies(*this, levelOnePlacements);
    } else {
        attachCopies(*this, levelTwoPlacements);
    }

    std::cout << "register Physics" << std::endl;
    registerPhysics(*scene);
    activateBodies();

    flashlight = std::make_unique<Flashlight>();
    view.attach(*scene, separationDoor->mesh, corridorWindow->mesh, skybox->mesh);
}
