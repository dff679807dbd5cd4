/*
 * Builds, copies and links the scene tree and keeps its transforms in step. An object's world
 * transform is its parent transform times its animation transform times its local transform. Any
 * change pushes the result down through every descendant via setParentTransform. `children` owns
 * each child, and the kind lists file it again so drawing and physics can visit each kind apart.
 * Copies are deep, but mesh objects share their mesh, template and sound engine.
 */
#include "scene/SceneObject.h"

#include "core/Settings.h"
#include "render/Mesh.h"
#include "scene/Animation.h"

#include <iostream>

namespace {

// The copy constructor copies the whole subtree. Then only the top object takes the new id and
// loses its copied animations, while descendants keep theirs and their old ids.
template <class Object>
SceneObject* copyWithoutOwnAnimations(Object& source, const glm::mat4& local, int32_t id) {
    auto* copy = new Object(source, local);
    copy->id = id;
    copy->animations.clear();
    return copy;
}

}  // namespace

SceneObject::SceneObject(const glm::mat4& local, int32_t id)
    : id(id), worldTransform(local), localTransform(local) {}

SceneObject::SceneObject(const SceneObject& source, const glm::mat4& local)
    : id(source.id),
      collectable(source.collectable),
      levelExit(source.levelExit),
      worldTransform(local),
      parentTransform(source.parentTransform),
      localTransform(local),
      animationTransform(source.animationTransform),
      soundName(source.soundName) {
    for (const auto& animation : source.animations) {
        animations.push_back(std::make_unique<Animation>(*animation));
    }
    updateWorldTransform();
    for (SceneObject* plain : source.plainChildren) {
        attach(new SceneObject(*plain, plain->localTransform));
    }
    for (MeshSceneObject* meshObject : source.meshChildren) {
        attach(new MeshSceneObject(*meshObject, meshObject->localTransform));
    }
    for (HudSceneObject* hudObject : source.hudChildren) {
        attach(new HudSceneObject(*hudObject, hudObject->localTransform));
    }
    // attach sends no transforms, so this pass gives each copied child the copy's world transform.
    updateWorldTransform();
}

SceneObject::~SceneObject() = default;

void SceneObject::setParentTransform(glm::mat4 parent) {
    parentTransform = parent;
    updateWorldTransform();
}

std::string SceneObject::getName() const { return ""; }

SceneObject* SceneObject::copyWithId(const glm::mat4& local, int32_t newId) {
    return copyWithoutOwnAnimations(*this, local, newId);
}

// Marks the object for pushTransformToBody, which clears the flag after writing the body.
void SceneObject::updateWorldTransform() {
    transformChanged = true;
    worldTransform = parentTransform * animationTransform * localTransform;
    propagateTransform();
}

void SceneObject::propagateTransform() {
    for (const auto& child : children) {
        child->setParentTransform(worldTransform);
    }
}

// Takes the matrix as given, bypassing the parent, animation and local parts and leaving
// transformChanged alone. The next updateWorldTransform overwrites it.
void SceneObject::assignWorldTransform(glm::mat4 transform) {
    worldTransform = transform;
    propagateTransform();
}

// The kind lists hold raw pointers, and `children` is the owner.
void SceneObject::attach(SceneObject* child) {
    if (auto* meshObject = dynamic_cast<MeshSceneObject*>(child)) {
        meshChildren.push_back(meshObject);
    } else if (auto* hudObject = dynamic_cast<HudSceneObject*>(child)) {
        hudChildren.push_back(hudObject);
    } else {
        plainChildren.push_back(child);
    }
    children.emplace_back(child);
}

void SceneObject::addChild(SceneObject* child) {
    attach(child);
    // Resends the world transform to every child, older ones too.
    propagateTransform();
}

// Searches depth first in attach order, testing a child's id before its subtree. The first match
// wins and this object's own id is never tested. On false, the child is attached nowhere.
bool SceneObject::addChildById(int32_t wantedId, SceneObject* child) {
    for (const auto& candidate : children) {
        if (candidate->id == wantedId) {
            candidate->addChild(child);
            return true;
        }
        if (candidate->addChildById(wantedId, child)) {
            return true;
        }
    }
    return false;
}

void SceneObject::addAnimation(Animation* animation) { animations.emplace_back(animation); }

void SceneObject::trigger() {
    triggered = true;
    // The play line prints only with sound effects on, but `triggered` is set either way.
    if (settings.soundfx) {
        std::cout << "play: ./sounds/" << soundName << ".ogg" << std::endl;
    }
}

MeshSceneObject::MeshSceneObject(const glm::mat4& local, Mesh* mesh, PhysicsTemplate* physicsTemplate,
                                 int32_t id)
    : SceneObject(local, id), name(mesh->instanceName()), mesh(mesh), physicsTemplate(physicsTemplate) {}

// Shares pointers with the source, but the copy starts without a body and not visible. It needs
// registerPhysics to get a body.
MeshSceneObject::MeshSceneObject(MeshSceneObject& source, const glm::mat4& local)
    : SceneObject(source, local),
      name(source.getCopyName()),
      mesh(source.mesh),
      physicsTemplate(source.physicsTemplate),
      soundEngine(source.soundEngine) {}

std::string MeshSceneObject::getName() const { return name; }

// Counts up on the source: "crate" gives "crate (copy: 1)", then "crate (copy: 2)". A copy's own
// count starts at zero.
std::string MeshSceneObject::getCopyName() {
    copyCount += 1;
    return name + " (copy: " + std::to_string(copyCount) + ")";
}

SceneObject* MeshSceneObject::copyWithId(const glm::mat4& local, int32_t newId) {
    return copyWithoutOwnAnimations(*this, local, newId);
}

HudSceneObject::HudSceneObject(const glm::mat4& local, Mesh* mesh, int32_t id)
    : SceneObject(local, id), mesh(mesh) {}

HudSceneObject::HudSceneObject(const HudSceneObject& source, const glm::mat4& local)
    : SceneObject(source, local), mesh(source.mesh), color(source.color), opacity(source.opacity) {}

SceneObject* HudSceneObject::copyWithId(const glm::mat4& local, int32_t newId) {
    return copyWithoutOwnAnimations(*this, local, newId);
}
