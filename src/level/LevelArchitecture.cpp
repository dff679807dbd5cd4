// The four prototype subtrees every level is copied from: the corridor with its separations and
// doors, the ring of bars around a fan, the air station, and the skybox.
#include "level/Level.h"

#include "audio/SoundPlayback.h"
#include "import/ObjectLoader.h"
#include "level/LevelAnimations.h"
#include "level/LevelPlacement.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scene/SceneObject.h"

#include <iostream>

namespace {

// Axes for placement's rotations; identity leaves a part exactly in its parent's frame.
const glm::vec3 xAxis(1.0f, 0.0f, 0.0f);
const glm::vec3 yAxis(0.0f, 1.0f, 0.0f);
const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);
const glm::mat4 identity(1.0f);

// A mesh object with its own template copy; a null key gives it no body.
MeshSceneObject* part(const std::unique_ptr<ObjectLoader>& model, const glm::mat4& local,
                      const char* templateKey, int32_t id) {
    // The catalogue is only consulted for a non-null key, and each part makes its own lookup.
    PhysicsTemplate* physicsTemplate = templateKey != nullptr ? lookupPhysicsTemplate(templateKey) : nullptr;
    return new MeshSceneObject(local, model->mesh, physicsTemplate, id);
}

// Both bulkheads get their doors from here: the "door" template, the door sound and the door
// animation together.
MeshSceneObject* door(const std::unique_ptr<ObjectLoader>& model, const glm::mat4& local, int32_t id) {
    MeshSceneObject* object = part(model, local, "door", id);
    object->soundName = doorSoundName;
    object->addAnimation(makeDoorAnimation());
    return object;
}

// One bar of the fan ring: its ID, its position in the fan's frame and its turn about z in
// degrees, passed to placement in that order.
struct BarPlacement {
    int32_t id;
    glm::vec3 position;
    float angleAboutZ;
};

// Two rings at radius 8.21256 around the corridor axis, turned by their angle about z.
// clang-format off
const BarPlacement fanBars[] = {
    {1003, {0.0f, -8.21256f, -1.5f}, 0.0f},
    {1004, {5.80716f, -5.80716f, -1.5f}, 45.0f},
    {1005, {8.21256f, 0.0f, -1.49f}, 90.0f},
    {1006, {8.21256f, 0.0f, 1.51f}, 90.0f},
    {1007, {0.0f, 8.21256f, 1.49f}, 180.0f},
    {1008, {-5.80716f, 5.80716f, 1.46f}, 225.0f},
    {1009, {-8.21256f, 0.0f, 1.54f}, 270.0f},
    {1010, {-5.80716f, -5.80716f, 1.56f}, 315.0f},
};
// clang-format on

}  // namespace

// Every part reads a loaded model's mesh and looks up a physics template, so loadModels must have
// run first.
void Level::buildArchitecture() {
    std::cout << "Building Basic Architecture" << std::endl;

    corridor = std::make_unique<SceneObject>(identity, 10101);
    // The exit bulkhead stands at z = 60, turned 180 degrees about y so that it faces back along
    // the corridor. It is the only part marked as the level's exit.
    MeshSceneObject* exitSeparation =
        part(separation, placement({0.0f, 0.0f, 60.0f}, 180.0f, yAxis), "separation", 10121);
    exitSeparation->soundName = doorSoundName;
    exitSeparation->levelExit = true;
    corridor->addChild(exitSeparation);
    // The door hangs under its bulkhead, so its placement is in the bulkhead's frame and takes on
    // the bulkhead's turn.
    exitSeparation->addChild(door(separationDoor, placement({0.0f, -7.57783f, -1.0f}), 10122));
    MeshSceneObject* entrySeparation = part(separation, identity, "separation", 10111);
    corridor->addChild(entrySeparation);
    // The entry bulkhead is not turned, so its door is turned 180 degrees about y itself, to match
    // the exit door, which inherits its bulkhead's turn.
    entrySeparation->addChild(
        door(separationDoor, placement({0.0f, -7.57783f, -1.0f}, 180.0f, yAxis), 10112));
    // The sections sit at z = 10, 30 and 50, between the bulkheads at 0 and 60.
    MeshSceneObject* firstSection = part(corridorModel, placement({0.0f, 0.0f, 10.0f}), "corridor", 10141);
    corridor->addChild(firstSection);
    firstSection->addChild(part(airTube, identity, "airTube", 10142));
    MeshSceneObject* windowSection =
        part(corridorWithWindow, placement({0.0f, 0.0f, 30.0f}), "corridor_w_window", 10131);
    corridor->addChild(windowSection);
    // The window pane has no template, so it gets no body.
    windowSection->addChild(part(corridorWindow, identity, nullptr, 10132));
    windowSection->addChild(part(airTube, identity, "airTube", 10133));
    MeshSceneObject* lastSection = part(corridorModel, placement({0.0f, 0.0f, 50.0f}), "corridor", 10151);
    corridor->addChild(lastSection);
    lastSection->addChild(part(airTube, identity, "airTube", 10142));
    lastSection->addChild(part(airTube, identity, "airTube", 10152));

    skyboxModule = std::make_unique<SceneObject>(identity, 12000);
    // At z = 30 the skybox is centred on the 0-to-60 corridor.
    skyboxModule->addChild(part(skybox, placement({0.0f, 0.0f, 30.0f}), nullptr, 10161));

    airstationInteract = std::make_unique<SceneObject>(identity, 2000);
    MeshSceneObject* station = part(airStation, identity, "airStation", 2001);
    station->addAnimation(makeStationSpinAnimation());
    station->addAnimation(makeAirRefillAnimation());
    station->addAnimation(makeEnergyRefillAnimation());
    airstationInteract->addChild(station);
    // Two tori, one as modelled and one turned 180 degrees about z. Each has its own spin and
    // boost and hangs under the station, so it also moves with the station's spin.
    for (const auto& [id, turn] :
         {std::pair{2002, identity}, std::pair{2003, placement({}, 180.0f, zAxis)}}) {
        MeshSceneObject* torus = part(airStationTorus, turn, nullptr, id);
        torus->addAnimation(makeTorusSpinAnimation());
        torus->addAnimation(makeTorusBoostAnimation());
        station->addChild(torus);
    }
    // Four displays: one as modelled and three turned 180 degrees, one about each axis.
    station->addChild(part(airStationDisplay, identity, nullptr, 2004));
    station->addChild(part(airStationDisplay, placement({}, 180.0f, yAxis), nullptr, 2005));
    station->addChild(part(airStationDisplay, placement({}, 180.0f, zAxis), nullptr, 2006));
    station->addChild(part(airStationDisplay, placement({}, 180.0f, xAxis), nullptr, 2007));

    airfan = std::make_unique<SceneObject>(identity, 1001);
    // Each bar is moved to its ring position and then turned about z by its own angle.
    for (const BarPlacement& bar : fanBars) {
        airfan->addChild(
            part(barObstacle, placement(bar.position, bar.angleAboutZ, zAxis), "barObstacle", bar.id));
    }
    // The fan carries a repeatable drain and an endless spin; the bars around it have no
    // animation.
    MeshSceneObject* fan = part(airFan, identity, "bigAirFan", 1002);
    fan->addAnimation(makeFanDrainAnimation());
    fan->addAnimation(makeFanSpinAnimation());
    airfan->addChild(fan);

    // Counted after all four prototypes are built. initScene releases copies from this count
    // onward, so the prototypes' own copies outlive each new scene.
    prototypeTemplateCopies = templateCopyCount();
}
