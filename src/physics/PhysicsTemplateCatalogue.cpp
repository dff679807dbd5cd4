/*
 * Keeps the named physics templates in a map and every per-object copy handed out from it in a
 * private list, owning both. Registration builds the templates from the shape builders with their
 * group and mask words. A lookup appends a copy that shares the stored shapes. Copies can be
 * trimmed back to a mark, their body records dropped after a world clear, and everything deleted
 * at teardown.
 */
#include "physics/PhysicsTemplateCatalogue.h"

#include "physics/CollisionGroup.h"
#include "physics/CollisionShapes.h"

#include <vector>

std::map<std::string, std::unique_ptr<PhysicsTemplate>> physicsTemplates;

namespace {

// Kept in the order they were handed out, so a count taken earlier marks exactly the copies made
// since.
std::vector<std::unique_ptr<PhysicsTemplate>> handedOutCopies;

btBoxShape* box(float halfX, float halfY, float halfZ) {
    return new btBoxShape(btVector3(halfX, halfY, halfZ));
}

}  // namespace

void registerPhysicsTemplate(const std::string& key, PhysicsTemplate* physicsTemplate) {
    // operator[] inserts an empty pointer for a new key. reset deletes any template already stored
    // under the key, and its shapes go with it once no copy shares them.
    physicsTemplates[key].reset(physicsTemplate);
}

void registerPhysicsTemplates() {
    using G = CollisionGroup;
    // Structure touches only usable bodies, the player and cubes: not other structure, bars, fans
    // or triggers.
    const int16_t structureMask = G::Usable | G::Player | G::Cube;
    // Cubes take every group except Trigger.
    const int16_t cubeMask = G::Usable | G::Structure | G::Player | G::Cube | G::Bar | G::Fan;
    const int16_t usableMask = G::Usable | G::Player | G::Cube | G::Bar;
    const int16_t fanMask = G::Player | G::Cube;

    registerPhysicsTemplate(
        "corridor", new PhysicsTemplate(0.0f, makeCorridorShape(), false, G::Structure, structureMask));
    registerPhysicsTemplate("corridor_w_window", new PhysicsTemplate(0.0f, makeCorridorWithWindowShape(),
                                                                     false, G::Structure, structureMask));
    registerPhysicsTemplate(
        "separation", new PhysicsTemplate(0.0f, makeSeparationShape(), makeSeparationTriggerShape(), false,
                                          G::Structure, structureMask));
    // The cube is the only template with a mass, 20, so it alone gets a nonzero inertia. All
    // others have mass 0.
    registerPhysicsTemplate("cube",
                            new PhysicsTemplate(20.0f, box(2.0f, 2.0f, 2.0f), false, G::Cube, cubeMask));
    // Bars use the structure mask although their group is Bar.
    registerPhysicsTemplate("barObstacle",
                            new PhysicsTemplate(0.0f, box(6.5f, 1.0f, 1.0f), false, G::Bar, structureMask));
    // The door, the air station and the big fan are the kinematic templates.
    registerPhysicsTemplate("door",
                            new PhysicsTemplate(0.0f, box(1.0f, 2.0f, 0.01f), true, G::Usable, usableMask));
    registerPhysicsTemplate(
        "airTube", new PhysicsTemplate(0.0f, box(2.0f, 2.0f, 20.0f), false, G::Structure, structureMask));
    registerPhysicsTemplate("airStation",
                            new PhysicsTemplate(0.0f, box(1.0f, 20.0f, 2.0f), true, G::Usable, usableMask));
    registerPhysicsTemplate("bigAirFan", new PhysicsTemplate(0.0f, makeFanShape(), true, G::Fan, fanMask));
}

PhysicsTemplate* lookupPhysicsTemplate(const std::string& key) {
    const auto found = physicsTemplates.find(key);
    if (found == physicsTemplates.end()) {
        return nullptr;
    }
    // The copy constructor shares both shape pointers and the inertia, and starts with no
    // construction infos.
    handedOutCopies.push_back(std::make_unique<PhysicsTemplate>(*found->second));
    return handedOutCopies.back().get();
}

size_t templateCopyCount() { return handedOutCopies.size(); }

void releaseTemplateCopiesFrom(size_t mark) {
    // A mark at or past the current size leaves the list untouched. resize destroys the copies
    // from the back.
    if (mark < handedOutCopies.size()) {
        handedOutCopies.resize(mark);
    }
}

void deletePhysicsTemplates() {
    // The map iterates in key order, so templates are deleted in key order before the entries are
    // erased.
    for (auto& entry : physicsTemplates) {
        entry.second.reset();
    }
    physicsTemplates.clear();
    // A shape the copies still share is freed here, when its last shared pointer goes.
    handedOutCopies.clear();
}

void forgetTemplateBodies() {
    for (auto& entry : physicsTemplates) {
        entry.second->forgetBodies();
    }
    for (auto& copy : handedOutCopies) {
        copy->forgetBodies();
    }
}
