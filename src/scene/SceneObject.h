// The scene tree: plain grouping nodes, mesh objects and head-up display objects.
// Every object owns its children and animations; a level owns its root. Main thread only
// (physics callbacks that touch objects run inside the physics step on the same thread).
#pragma once

#include "camera/BoundingBox.h"
#include "camera/ViewVolume.h"
#include "render/IndexRanges.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Animation;
class HudSceneObject;
class Mesh;
class MeshSceneObject;
class PhysicsTemplate;
class SoundEngine;
class btRigidBody;

class SceneObject {
public:
    SceneObject(const glm::mat4& local, int32_t id);
    // Copy with a new local transform: the subtree is copied, `triggered` is not.
    SceneObject(const SceneObject& source, const glm::mat4& local);
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    virtual void setParentTransform(glm::mat4 parent);
    virtual std::string getName() const;
    // As the copy, but the top object takes `id` and none of its own animations. Not const:
    // copying a mesh object advances the source's copy counter.
    virtual SceneObject* copyWithId(const glm::mat4& local, int32_t id);

    void updateWorldTransform();
    void propagateTransform();
    void assignWorldTransform(glm::mat4 transform);
    void addChild(SceneObject* child);
    bool addChildById(int32_t id, SceneObject* child);
    void addAnimation(Animation* animation);
    void trigger();
    // Draws the tree for one render pass: 0 opaque, 1 transparent; HUD objects in every pass.
    void draw(int32_t pass);

    bool transformChanged = false;
    int32_t id;
    std::vector<std::unique_ptr<Animation>> animations;
    bool triggered = false;
    bool collectable = false;
    bool levelExit = false;
    std::vector<SceneObject*> plainChildren;
    std::vector<HudSceneObject*> hudChildren;
    std::vector<MeshSceneObject*> meshChildren;
    std::vector<std::unique_ptr<SceneObject>> children;
    glm::mat4 worldTransform;
    glm::mat4 parentTransform{1.0f};
    glm::mat4 localTransform;
    glm::mat4 animationTransform{1.0f};
    std::string soundName;

private:
    // Takes ownership and files the child in its kind list; sends no transforms.
    void attach(SceneObject* child);
};

class MeshSceneObject : public SceneObject {
public:
    MeshSceneObject(const glm::mat4& local, Mesh* mesh, PhysicsTemplate* physicsTemplate, int32_t id);
    MeshSceneObject(MeshSceneObject& source, const glm::mat4& local);

    std::string getName() const override;
    virtual std::string getCopyName();
    SceneObject* copyWithId(const glm::mat4& local, int32_t id) override;

    std::string name;
    int32_t copyCount = 0;
    Mesh* mesh;
    PhysicsTemplate* physicsTemplate;
    btRigidBody* rigidBody = nullptr;
    bool visible = false;
    BoundingBox worldBounds;  // the mesh's bounds under worldTransform, as of the last visibility pass
    // What of the mesh the last visibility pass kept: all of it, or the clusters in `shownParts`,
    // drawn within `shownArea` of the screen.
    bool showsWholeMesh = true;
    IndexRanges shownParts;
    ScreenRect shownArea;
    std::shared_ptr<SoundEngine> soundEngine;  // shared with copies of this object
};

class HudSceneObject : public SceneObject {
public:
    HudSceneObject(const glm::mat4& local, Mesh* mesh, int32_t id);
    // Keeps the source's mesh, colour and opacity.
    HudSceneObject(const HudSceneObject& source, const glm::mat4& local);
    SceneObject* copyWithId(const glm::mat4& local, int32_t id) override;

    Mesh* mesh;
    glm::vec3 color{0.0f};
    float opacity = 1.0f;
};
