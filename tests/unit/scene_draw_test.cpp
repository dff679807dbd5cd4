/*
 * Tests how the scene tree and the draw list draw meshes, without GL, by using a mesh subclass
 * that records each bind with its model matrix and the diffuse colour and opacity it finds in its
 * material. The cases check that pass 0 draws opaque meshes and pass 1 transparent ones, the order
 * in which children of each kind are visited, that a culled parent still leads to a visible child,
 * that HUD objects sharing one mesh keep their own colours, and the order in which DrawList draws
 * opaque objects from two eye positions. frameState is global, so each test resets it before and
 * after.
 */
#include "SceneWalk.h"

#include "camera/Camera.h"
#include "core/FrameState.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "scene/DrawList.h"
#include "scene/SceneObject.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

namespace {

const glm::mat4 identity(1.0f);

// One recorded bind; diffuse and opacity are copied at bind time, because objects that share a
// mesh change its material between draws.
struct DrawCall {
    const Mesh* mesh;
    glm::mat4 model;
    glm::vec3 diffuse;
    float opacity;
};

// Records every draw with the material values it would upload; needs no GL.
class RecordingMesh : public Mesh {
public:
    // The base Mesh gets the address of this object's own material, so the opacity set here
    // decides which pass draws the mesh.
    RecordingMesh(std::vector<DrawCall>* calls, float opacity)
        : Mesh("Recorder", nullptr, nullptr, &ownMaterial), calls(calls) {
        ownMaterial.opacity = opacity;
    }
    bool bindForDrawing(const glm::mat4& model) override {
        calls->push_back({this, model, material->diffuse, material->opacity});
        return false;
    }
    Material ownMaterial;
    std::vector<DrawCall>* calls;
};

class SceneDraw : public ::testing::Test {
protected:
    // frameState.drawnObjects and frameState.frustumCulling are shared by every test, so both ends
    // reset them.
    void SetUp() override { resetFrameState(); }
    void TearDown() override { resetFrameState(); }

    MeshSceneObject* visibleObject(Mesh* mesh, const glm::mat4& local) {
        // addChild takes the raw pointer into the tree; visible is set so the draw tests reach the
        // object.
        auto* object = new MeshSceneObject(local, mesh, nullptr, 0);
        object->visible = true;
        return object;
    }
    std::vector<const Mesh*> drawnMeshes() const {
        std::vector<const Mesh*> meshes;
        for (const DrawCall& call : calls) {
            meshes.push_back(call.mesh);
        }
        return meshes;
    }

    std::vector<DrawCall> calls;
    RecordingMesh opaque{&calls, 1.0f};
    RecordingMesh glass{&calls, 0.5f};
    // An opacity of 0.999 lands in the transparent pass just as 0.5 does.
    RecordingMesh almostOpaque{&calls, 0.999f};
};

TEST_F(SceneDraw, OpaqueInPassZeroTransparentInPassOne) {
    SceneObject root(identity, 1);
    auto* group = new SceneObject(glm::translate(identity, glm::vec3(0, 0, 30)), 2);
    root.addChild(group);
    group->addChild(visibleObject(&opaque, identity));
    group->addChild(visibleObject(&glass, identity));
    group->addChild(visibleObject(&almostOpaque, identity));
    root.addChild(visibleObject(&opaque, identity));

    // The group sits at z 30, so the translation column of the recorded model carries 30 and
    // proves the world transform is what is bound.
    root.draw(0);
    EXPECT_EQ(drawnMeshes(), (std::vector<const Mesh*>{&opaque, &opaque}));
    EXPECT_EQ(frameState.drawnObjects, 2);
    EXPECT_EQ(calls[0].model, group->meshChildren[0]->worldTransform);
    EXPECT_EQ(calls[0].model[3].z, 30.0f);

    calls.clear();
    root.draw(1);
    EXPECT_EQ(drawnMeshes(), (std::vector<const Mesh*>{&glass, &almostOpaque}));
    EXPECT_EQ(frameState.drawnObjects, 2);
}

// Expected order: the group's child first, then root's mesh child, then the HUD child, whatever
// the order they were added in; the count of 2 leaves the HUD draw out.
TEST_F(SceneDraw, ChildrenAreVisitedByKind) {
    SceneObject root(identity, 1);
    RecordingMesh first{&calls, 1.0f};
    RecordingMesh second{&calls, 1.0f};
    RecordingMesh hudMesh{&calls, 1.0f};
    root.addChild(new HudSceneObject(identity, &hudMesh, 3));
    root.addChild(visibleObject(&second, identity));
    auto* group = new SceneObject(identity, 2);
    group->addChild(visibleObject(&first, identity));
    root.addChild(group);
    root.draw(0);
    EXPECT_EQ(drawnMeshes(), (std::vector<const Mesh*>{&first, &second, &hudMesh}));
    EXPECT_EQ(frameState.drawnObjects, 2);
}

TEST_F(SceneDraw, CulledParentStillLeadsToAVisibleChild) {
    Camera camera;  // at z -5.9, looking along +z
    // A box one unit deep in z around each object's origin.
    const BoundingBox box{glm::vec3(0, 0, -1), glm::vec3(0, 0, 1)};
    SceneObject root(identity, 1);
    auto* parent = new MeshSceneObject(glm::translate(identity, glm::vec3(0, 0, -20)), &opaque, nullptr, 2);
    root.addChild(parent);
    RecordingMesh childMesh{&calls, 1.0f};
    // Local z 40 under a parent at z -20 puts the child at world z 20, in front of the camera,
    // while the parent at z -20 lies behind it.
    auto* child = new MeshSceneObject(glm::translate(identity, glm::vec3(0, 0, 40)), &childMesh, nullptr, 3);
    parent->addChild(child);
    parent->visible = camera.isVisible(box, parent->worldTransform);
    child->visible = camera.isVisible(box, child->worldTransform);
    EXPECT_FALSE(parent->visible);
    EXPECT_TRUE(child->visible);
    // The walk still goes below the invisible parent and draws only its child.
    root.draw(0);
    EXPECT_EQ(drawnMeshes(), std::vector<const Mesh*>{&childMesh});
    EXPECT_EQ(frameState.drawnObjects, 1);

    // With frustum culling off, isVisible reports the parent visible, so both meshes are drawn
    // next.
    frameState.frustumCulling = false;
    parent->visible = camera.isVisible(box, parent->worldTransform);
    calls.clear();
    // draw does not clear the count, so it is reset by hand before the second draw.
    frameState.drawnObjects = 0;
    root.draw(0);
    EXPECT_EQ(drawnMeshes(), (std::vector<const Mesh*>{&opaque, &childMesh}));
    EXPECT_EQ(frameState.drawnObjects, 2);
}

TEST_F(SceneDraw, HudObjectsSharingAMeshKeepTheirColoursInEveryPass) {
    RecordingMesh bar{&calls, 1.0f};
    SceneObject root(identity, 1);
    auto* blue = new HudSceneObject(identity, &bar, 200);
    blue->color = glm::vec3(0, 0, 1);
    blue->opacity = 0.5f;
    auto* yellow = new HudSceneObject(glm::translate(identity, glm::vec3(0, 0.05f, 0)), &bar, 201);
    yellow->color = glm::vec3(1, 1, 0);
    yellow->opacity = 0.25f;
    root.addChild(blue);
    root.addChild(yellow);
    for (int pass : {0, 1}) {
        calls.clear();
        // Both HUD objects are drawn in both passes even though their opacities are below 1, each
        // with its own colour applied to the shared material.
        root.draw(pass);
        ASSERT_EQ(calls.size(), 2u) << pass;
        EXPECT_EQ(calls[0].diffuse, glm::vec3(0, 0, 1));
        EXPECT_EQ(calls[0].opacity, 0.5f);
        EXPECT_EQ(calls[1].diffuse, glm::vec3(1, 1, 0));
        EXPECT_EQ(calls[1].opacity, 0.25f);
        EXPECT_EQ(calls[1].model, yellow->worldTransform);
    }
    // HUD draws are not counted in drawnObjects.
    EXPECT_EQ(frameState.drawnObjects, 0);
}

// Opaque objects at the given stretches of z, in tree order; `around` holds the eye at the origin.
TEST_F(SceneDraw, DrawListPutsTheNearestOpaqueObjectFirstAndLeavesTheRestInTreeOrder) {
    SceneObject root(identity, 1);
    RecordingMesh far{&calls, 1.0f};
    RecordingMesh near{&calls, 1.0f};
    RecordingMesh around{&calls, 1.0f};
    RecordingMesh sky{&calls, 1.0f};
    RecordingMesh hidden{&calls, 1.0f};
    const auto place = [&](SceneObject& parent, Mesh* mesh, float nearZ, float farZ) {
        MeshSceneObject* object = visibleObject(mesh, identity);
        object->worldBounds = {{-1.0f, -1.0f, nearZ}, {1.0f, 1.0f, farZ}};
        parent.addChild(object);
        return object;
    };
    MeshSceneObject* farObject = place(root, &far, 40.0f, 60.0f);
    place(*farObject, &glass, 45.0f, 46.0f);
    place(*farObject, &near, 2.0f, 3.0f);
    place(root, &almostOpaque, 1.0f, 2.0f);
    place(root, &around, -10.0f, 10.0f);
    MeshSceneObject* skybox = place(root, &sky, -100.0f, 100.0f);
    place(root, &hidden, 5.0f, 6.0f)->visible = false;

    DrawList draws;
    // The skybox is passed so it is left out, and hidden is skipped as invisible; neither shows in
    // either list below.
    draws.collect(meshObjectsBelow(root), glm::vec3(0.0f), skybox);
    draws.drawOpaque();
    // near's box is nearest to the eye and is drawn first; around holds the eye yet comes last.
    EXPECT_EQ(drawnMeshes(), (std::vector<const Mesh*>{&near, &far, &around}));
    EXPECT_EQ(frameState.drawnObjects, 3);
    calls.clear();
    draws.drawTransparent();
    EXPECT_EQ(drawnMeshes(), (std::vector<const Mesh*>{&glass, &almostOpaque}));
    // The count stays at 3, so the transparent draws add nothing to it.
    EXPECT_EQ(frameState.drawnObjects, 3);

    // From the far end the order turns round; a refill starts afresh.
    draws.collect(meshObjectsBelow(root), glm::vec3(0.0f, 0.0f, 70.0f), skybox);
    calls.clear();
    draws.drawOpaque();
    // From z 70 far's box is 10 away, around's 60 and near's 67, and the draw comes out in that
    // order.
    EXPECT_EQ(drawnMeshes(), (std::vector<const Mesh*>{&far, &around, &near}));
}

}  // namespace
