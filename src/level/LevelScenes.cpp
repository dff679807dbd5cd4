// A level's scene from its description: the corridor modules in a row and the skybox around them,
// then what the level places into the modules' sections, registered with the physics world.
#include "level/Level.h"

#include "core/StartupTimes.h"
#include "import/ObjectLoader.h"
#include "level/CorridorModule.h"
#include "level/LevelPlacement.h"
#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scene/SceneObject.h"
#include "scenephysics/PhysicsRegistration.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iostream>
#include <string_view>

namespace {

const glm::mat4 identity(1.0f);

struct NamedModel {
    std::string_view name;
    std::unique_ptr<ObjectLoader> Level::*model;
};

// The models a level file may place loose, by the names the file uses.
const NamedModel looseModels[] = {
    {"cubeObstacle", &Level::cubeObstacle},
    {"barObstacle", &Level::barObstacle},
    {"airFan", &Level::airFan},
    {"airTube", &Level::airTube},
    {"airStation", &Level::airStation},
    {"airStationTorus", &Level::airStationTorus},
    {"airStationDisplay", &Level::airStationDisplay},
};

struct NamedPrototype {
    std::string_view name;
    std::unique_ptr<SceneObject> Level::*prototype;
};

const NamedPrototype prototypes[] = {
    {"airfan", &Level::airfan},
    {"airstationInteract", &Level::airstationInteract},
};

template <typename Named, size_t count>
const Named* findNamed(const Named (&table)[count], const std::string& name) {
    for (const Named& entry : table) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// The object a placement makes, or null for a name the game has no model or prototype for.
SceneObject* makePlaced(Level& level, const LevelPlacement& placed) {
    const glm::mat4 local = placement(placed.position, placed.angleDegrees, placed.axis);
    if (placed.kind == LevelPlacement::Kind::PrototypeCopy) {
        const NamedPrototype* prototype = findNamed(prototypes, placed.prototype);
        return prototype != nullptr ? new SceneObject(*(level.*prototype->prototype), local) : nullptr;
    }
    const NamedModel* model = findNamed(looseModels, placed.model);
    if (model == nullptr) {
        return nullptr;
    }
    PhysicsTemplate* physicsTemplate =
        placed.templateKey.empty() ? nullptr : lookupPhysicsTemplate(placed.templateKey);
    return new MeshSceneObject(local, (level.*model->model)->mesh, physicsTemplate, placed.id);
}

// The skybox, centred on one module, encloses it with room to spare; a row of n modules fits in one
// n times its size, scaled about its centre and moved to the middle of the row. A uniform scale
// leaves the sky's look as it is.
glm::mat4 skyboxPlacement(int modules) {
    if (modules == 1) {
        return identity;
    }
    const glm::vec3 moduleMiddle(0.0f, 0.0f, (moduleEntryFaceZ + moduleExitFaceZ) * 0.5f);
    const glm::vec3 rowMiddle =
        moduleMiddle + glm::vec3(0.0f, 0.0f, corridorModuleLength * static_cast<float>(modules - 1) * 0.5f);
    return glm::translate(identity, rowMiddle) *
           glm::scale(identity, glm::vec3(static_cast<float>(modules))) *
           glm::translate(identity, -moduleMiddle);
}

// Wakes every body, the newest first; static and kinematic bodies stay as they are.
void activateBodies() {
    btCollisionObjectArray& bodies = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    for (int index = bodies.size() - 1; index >= 0; --index) {
        bodies[index]->activate();
    }
}

// The trigger slabs of the bulkheads between two modules end nothing, and the player walks through
// them on the way to the next module's door. The one behind the start and the level's exit stay.
void letPlayerThroughInnerTriggers(const std::vector<SceneObject*>& modules) {
    std::vector<const void*> inner;
    for (size_t index = 0; index < modules.size(); ++index) {
        if (index > 0) {
            inner.push_back(childWithId(*modules[index], entrySeparationId));
        }
        if (index + 1 < modules.size()) {
            inner.push_back(childWithId(*modules[index], exitSeparationId));
        }
    }
    btCollisionObjectArray& bodies = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    for (int index = 0; index < bodies.size(); ++index) {
        btCollisionObject* body = bodies[index];
        if (body->getBroadphaseHandle()->m_collisionFilterGroup == CollisionGroup::Trigger &&
            std::find(inner.begin(), inner.end(), body->getUserPointer()) != inner.end()) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }
}

}  // namespace

void Level::initScene() {
    std::cout << "init Scene" << std::endl;
    // The previous scene is gone: the template copies made for its loose obstacles go with it.
    releaseTemplateCopiesFrom(prototypeTemplateCopies);
    const LevelDescription& description = levels.at(static_cast<size_t>(currentLevel - 1));
    scene = std::make_unique<SceneObject>(identity, 1);

    std::vector<SceneObject*> modules;
    for (int index = 0; index < description.modules; ++index) {
        const float start = corridorModuleLength * static_cast<float>(index);
        auto* module = new SceneObject(*corridor, glm::translate(identity, {0.0f, 0.0f, start}));
        // Only the last module's far bulkhead ends the level; the others are doors on the way.
        if (index + 1 < description.modules) {
            childWithId(*module, exitSeparationId)->levelExit = false;
        }
        modules.push_back(module);
        scene->addChild(module);
    }
    scene->addChild(new SceneObject(*skyboxModule, skyboxPlacement(description.modules)));

    for (const LevelPlacement& placed : description.placements) {
        // The reader checks names and modules against the same lists; a slip between them is said, not built.
        SceneObject* object = makePlaced(*this, placed);
        if (object == nullptr || placed.module < 1 || placed.module > description.modules) {
            std::cout << "couldn't place " << placed.prototype << placed.model << " of level "
                      << description.id << std::endl;
            delete object;
            continue;
        }
        // Into the module's own section: by ID from the scene, every module would find the first.
        attachByParentId(*modules[static_cast<size_t>(placed.module - 1)], sectionId(placed.section), object);
    }

    std::cout << "register Physics" << std::endl;
    {
        const StartupStep timed(&StartupTimes::physicsMs);
        registerPhysics(*scene);
        activateBodies();
        letPlayerThroughInnerTriggers(modules);
        dormancy.attach(modules, separationDoor->mesh);
    }

    flashlight = std::make_unique<Flashlight>();
    view.attach(*scene, separationDoor->mesh, corridorWindow->mesh, skybox->mesh);
}
