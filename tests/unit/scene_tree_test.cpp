/*
 * Tests the scene tree without GL: how world transforms are built from parent, animation and local
 * transforms and passed down to children, how children are filed by kind, how addChildById
 * searches, how mesh objects and their copies are named and counted, what deep copies keep and
 * drop, that destruction frees each node once, and what trigger prints. Meshes here are BasicMesh
 * objects with null GL parts, which still carry a name and an instance counter.
 */
#include "core/Settings.h"
#include "render/Mesh.h"
#include "scene/Animation.h"
#include "scene/AnimationSteps.h"
#include "scene/SceneObject.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const glm::mat4 identity(1.0f);

glm::mat4 translation(float x, float y, float z) { return glm::translate(identity, glm::vec3(x, y, z)); }

// Checks only the translation column, to within 1e-4, since rotations leave small float errors.
void expectPosition(const SceneObject& object, const glm::vec3& expected) {
    EXPECT_NEAR(object.worldTransform[3].x, expected.x, 1e-4f);
    EXPECT_NEAR(object.worldTransform[3].y, expected.y, 1e-4f);
    EXPECT_NEAR(object.worldTransform[3].z, expected.z, 1e-4f);
}

// Each call returns a new Animation, so no two objects are handed the same one.
Animation* spinAnimation() { return new Animation(AnimationStep(rotateZ, 10.0, 0.0, false, false, true)); }

// A mesh without a program: it has a name and an instance counter but no GL objects.
struct NamedMesh {
    explicit NamedMesh(const std::string& name) : mesh(name, nullptr, nullptr, nullptr) {}
    BasicMesh mesh;
};

TEST(SceneTree, ChildFollowsItsParent) {
    SceneObject root(translation(0, 0, 30), 1);
    auto* child = new SceneObject(translation(1, 2, 3), 2);
    // Before it has a parent, the world transform equals the local one.
    EXPECT_EQ(child->worldTransform, translation(1, 2, 3));
    root.addChild(child);
    // addChild recomputes the child under its parent: (1, 2, 3) plus the root's z 30 gives (1, 2,
    // 33).
    expectPosition(*child, {1, 2, 33});
    EXPECT_TRUE(child->transformChanged);
}

TEST(SceneTree, ExitDoorUnderTheTurnedSeparation) {
    SceneObject root(identity, 1);
    // Turned 180 degrees about y, the door's local z -1 becomes +1, which added to the
    // separation's z 60 gives 61.
    const glm::mat4 turned = glm::rotate(translation(0, 0, 60), glm::radians(180.0f), glm::vec3(0, 1, 0));
    auto* separation = new SceneObject(turned, 2);
    root.addChild(separation);
    auto* door = new SceneObject(translation(0, -7.57783f, -1), 3);
    separation->addChild(door);
    expectPosition(*door, {0, -7.57783f, 61});
}

TEST(SceneTree, AnimationSitsBetweenParentAndLocal) {
    SceneObject root(translation(0, 0, 10), 1);
    auto* door = new SceneObject(glm::rotate(identity, glm::radians(90.0f), glm::vec3(0, 0, 1)), 2);
    auto* handle = new SceneObject(translation(1, 0, 0), 3);
    root.addChild(door);
    door->addChild(handle);
    door->animationTransform = translation(0, 4, 0);
    door->updateWorldTransform();
    // The world transform is parent, then animation, then local: the root's (0, 0, 10) plus the
    // animation's (0, 4, 0) gives (0, 4, 10).
    expectPosition(*door, {0, 4, 10});
    expectPosition(*handle, {0, 5, 10});  // local x turned to +y by the door's rotation
    // A new parent transform on the root moves its whole subtree, so the handle shifts by x 5.
    root.setParentTransform(translation(5, 0, 0));
    expectPosition(*handle, {5, 5, 10});
}

TEST(SceneTree, AssignedWorldTransformReachesChildrenOnly) {
    SceneObject bar(translation(1, 1, 1), 200);
    auto* child = new SceneObject(identity, 201);
    bar.addChild(child);
    bar.transformChanged = false;
    // The world transform is set directly: the local transform and transformChanged stay as they
    // were while the child is recomputed under the new value.
    bar.assignWorldTransform(translation(7, 0, 0));
    EXPECT_EQ(bar.worldTransform, translation(7, 0, 0));
    EXPECT_EQ(bar.localTransform, translation(1, 1, 1));
    EXPECT_FALSE(bar.transformChanged);
    expectPosition(*child, {7, 0, 0});
    bar.updateWorldTransform();  // a recompute replaces the assigned value
    EXPECT_EQ(bar.worldTransform, translation(1, 1, 1));
}

TEST(SceneTree, ChildrenAreFiledByKind) {
    NamedMesh quad("Quad");
    SceneObject root(identity, 1);
    auto* plain = new SceneObject(identity, 2);
    auto* meshObject = new MeshSceneObject(identity, &quad.mesh, nullptr, 3);
    auto* hudObject = new HudSceneObject(identity, &quad.mesh, 4);
    root.addChild(meshObject);
    root.addChild(hudObject);
    root.addChild(plain);
    EXPECT_EQ(root.plainChildren, std::vector<SceneObject*>{plain});
    EXPECT_EQ(root.meshChildren, std::vector<MeshSceneObject*>{meshObject});
    EXPECT_EQ(root.hudChildren, std::vector<HudSceneObject*>{hudObject});
    ASSERT_EQ(root.children.size(), 3u);
    // children keeps the order of adding, with the mesh object first and the plain one last, while
    // each kind also goes to its own list.
    EXPECT_EQ(root.children[0].get(), meshObject);
    EXPECT_EQ(root.children[2].get(), plain);
}

TEST(SceneTree, AddChildByIdTakesTheFirstMatchInPreOrder) {
    SceneObject root(identity, 7);
    auto* branch = new SceneObject(identity, 5);
    auto* first = new SceneObject(identity, 10131);
    auto* nested = new SceneObject(identity, 10131);
    auto* later = new SceneObject(identity, 10131);
    root.addChild(branch);
    branch->addChild(first);
    first->addChild(nested);
    root.addChild(later);
    auto* x = new SceneObject(translation(0, 1, 0), 99);
    // Pre-order reaches first before nested and later, so x is attached to first only and the call
    // reports true.
    EXPECT_TRUE(root.addChildById(10131, x));
    ASSERT_EQ(first->children.size(), 2u);
    EXPECT_EQ(first->children[1].get(), x);
    EXPECT_TRUE(nested->children.empty());
    EXPECT_TRUE(later->children.empty());
}

TEST(SceneTree, AddChildByIdNeverComparesTheStartingObject) {
    SceneObject root(identity, 7);
    root.addChild(new SceneObject(identity, 8));
    // x stays with the unique_ptr because both calls below return false and attach nothing.
    auto x = std::make_unique<SceneObject>(identity, 99);
    EXPECT_FALSE(root.addChildById(7, x.get()));
    EXPECT_EQ(root.children.size(), 1u);
    EXPECT_TRUE(root.children[0]->children.empty());
    SceneObject empty(identity, 3);
    // An object with no children has nothing to search, so it finds nothing even though its own id
    // matches.
    EXPECT_FALSE(empty.addChildById(3, x.get()));
}

TEST(SceneTree, MeshObjectsAreNamedAfterTheirMesh) {
    NamedMesh corridor("Corridor");
    MeshSceneObject first(identity, &corridor.mesh, nullptr, 1);
    MeshSceneObject second(identity, &corridor.mesh, nullptr, 1);
    // The number counts instances of the shared mesh: 1 for the first object, 2 for the second; a
    // plain SceneObject has no name.
    EXPECT_EQ(first.getName(), "Corridor 1");
    EXPECT_EQ(second.getName(), "Corridor 2");
    EXPECT_EQ(SceneObject(identity, 1).getName(), "");
}

TEST(SceneTree, CopyNamesCountPerSource) {
    NamedMesh corridor("Corridor");
    MeshSceneObject original(identity, &corridor.mesh, nullptr, 1);
    MeshSceneObject firstCopy(original, identity);
    MeshSceneObject secondCopy(original, identity);
    MeshSceneObject copyOfCopy(firstCopy, identity);
    // A copy is named after its source with " (copy: n)", n being that source's copy count, so the
    // second copy of the original gets 2 and a copy of a copy gets its own suffix starting at 1.
    EXPECT_EQ(firstCopy.name, "Corridor 1 (copy: 1)");
    EXPECT_EQ(secondCopy.name, "Corridor 1 (copy: 2)");
    EXPECT_EQ(copyOfCopy.name, "Corridor 1 (copy: 1) (copy: 1)");
    EXPECT_EQ(original.copyCount, 2);
    EXPECT_EQ(copyOfCopy.copyCount, 0);
    // Copies do not raise the mesh's instance count; only the original object did.
    EXPECT_EQ(corridor.mesh.instanceCount, 1);
}

TEST(SceneTree, CopyRebuildsTheSubtree) {
    NamedMesh fan("Air Fan");
    NamedMesh bar("Hud Bar");
    SceneObject prototype(translation(0, 0, 5), 40);
    prototype.levelExit = true;
    prototype.triggered = true;
    prototype.soundName = "door";
    prototype.addAnimation(spinAnimation());
    auto* blades = new MeshSceneObject(translation(0, 1, 0), &fan.mesh, nullptr, 41);
    blades->addAnimation(spinAnimation());
    blades->rigidBody = reinterpret_cast<btRigidBody*>(blades);  // any non-null value
    blades->visible = true;
    auto* hud = new HudSceneObject(translation(0, 2, 0), &bar.mesh, 42);
    hud->color = glm::vec3(1, 1, 0);
    hud->opacity = 0.5f;
    auto* group = new SceneObject(translation(0, 3, 0), 43);
    prototype.addChild(hud);
    prototype.addChild(blades);
    prototype.addChild(group);
    prototype.animations[0]->running = true;

    // The copy keeps the id, the exit flag, the sound name and the animations, but triggered, a
    // running animation, the rigid body and visibility are not carried over.
    SceneObject copy(prototype, translation(0, 0, 100));
    EXPECT_EQ(copy.id, 40);
    EXPECT_TRUE(copy.levelExit);
    EXPECT_FALSE(copy.triggered);
    EXPECT_EQ(copy.soundName, "door");
    ASSERT_EQ(copy.animations.size(), 1u);
    EXPECT_FALSE(copy.animations[0]->running);
    expectPosition(copy, {0, 0, 100});
    // Copies are created plain first, then mesh, then HUD children.
    ASSERT_EQ(copy.children.size(), 3u);
    EXPECT_EQ(copy.children[0]->id, 43);
    EXPECT_EQ(copy.children[1]->id, 41);
    EXPECT_EQ(copy.children[2]->id, 42);
    ASSERT_EQ(copy.meshChildren.size(), 1u);
    const MeshSceneObject& bladesCopy = *copy.meshChildren[0];
    EXPECT_EQ(bladesCopy.name, "Air Fan 1 (copy: 1)");
    EXPECT_EQ(bladesCopy.mesh, &fan.mesh);
    EXPECT_EQ(bladesCopy.rigidBody, nullptr);
    EXPECT_FALSE(bladesCopy.visible);
    EXPECT_EQ(bladesCopy.animations.size(), 1u);
    // The copy is placed under the new parent transform, so blades at local y 1 end up at (0, 1,
    // 100).
    expectPosition(bladesCopy, {0, 1, 100});
    ASSERT_EQ(copy.hudChildren.size(), 1u);
    EXPECT_EQ(copy.hudChildren[0]->mesh, &bar.mesh);
    EXPECT_EQ(copy.hudChildren[0]->color, glm::vec3(1, 1, 0));
    EXPECT_EQ(copy.hudChildren[0]->opacity, 0.5f);
    EXPECT_EQ(copy.plainChildren.size(), 1u);
}

TEST(SceneTree, CopyWithIdDropsOnlyTheTopAnimations) {
    NamedMesh station("Air Station");
    MeshSceneObject prototype(identity, &station.mesh, nullptr, 60);
    prototype.addAnimation(spinAnimation());
    auto* torus = new MeshSceneObject(identity, &station.mesh, nullptr, 61);
    torus->addAnimation(spinAnimation());
    torus->addAnimation(spinAnimation());
    prototype.addChild(torus);

    // copyWithId gives the copy the new id and drops only the top object's animations; torus keeps
    // both of its own, and the prototype keeps its one.
    std::unique_ptr<SceneObject> copy(prototype.copyWithId(translation(0, 0, 30), 6000));
    auto* meshCopy = dynamic_cast<MeshSceneObject*>(copy.get());
    ASSERT_NE(meshCopy, nullptr);
    EXPECT_EQ(meshCopy->id, 6000);
    EXPECT_EQ(meshCopy->name, "Air Station 1 (copy: 1)");
    EXPECT_TRUE(meshCopy->animations.empty());
    ASSERT_EQ(meshCopy->meshChildren.size(), 1u);
    EXPECT_EQ(meshCopy->meshChildren[0]->id, 61);
    EXPECT_EQ(meshCopy->meshChildren[0]->animations.size(), 2u);
    EXPECT_EQ(prototype.animations.size(), 1u);

    SceneObject group(identity, 5);
    group.addAnimation(spinAnimation());
    std::unique_ptr<SceneObject> groupCopy(group.copyWithId(identity, 6));
    // The copy is of the same dynamic type as its source: a mesh object gives a MeshSceneObject, a
    // plain group gives a plain SceneObject.
    EXPECT_EQ(typeid(*groupCopy), typeid(SceneObject));
    EXPECT_EQ(groupCopy->id, 6);
    EXPECT_TRUE(groupCopy->animations.empty());
}

// Counts destructor runs, so a tree's teardown can be checked node by node.
struct CountedObject : SceneObject {
    explicit CountedObject(int* destroyed) : SceneObject(glm::mat4(1.0f), 0), destroyed(destroyed) {}
    ~CountedObject() override { ++*destroyed; }
    int* destroyed;
};

TEST(SceneTree, DestructionFreesEveryChildOnce) {
    int destroyed = 0;
    NamedMesh mesh("Bars");
    {
        SceneObject root(identity, 1);
        auto* group = new CountedObject(&destroyed);
        root.addChild(group);
        for (int i = 0; i < 3; ++i) {
            auto* leaf = new CountedObject(&destroyed);
            group->addChild(leaf);
            leaf->addChild(new CountedObject(&destroyed));
        }
        auto* meshObject = new MeshSceneObject(identity, &mesh.mesh, nullptr, 2);
        meshObject->addChild(new CountedObject(&destroyed));
        meshObject->addAnimation(spinAnimation());
        root.addChild(meshObject);
    }
    // One group, three leaves each with one child, and one child under the mesh object make 8;
    // root and meshObject are not counted types.
    EXPECT_EQ(destroyed, 1 + 3 * 2 + 1);
}

TEST(SceneTree, TriggerPrintsTheSoundOnlyWithSoundEffects) {
    // settings is global, so it is saved here and restored after both rounds.
    const Settings saved = settings;
    SceneObject door(identity, 1);
    door.soundName = "door";
    for (bool soundfx : {true, false}) {
        settings.soundfx = soundfx;
        door.triggered = false;
        testing::internal::CaptureStdout();
        door.trigger();
        // With sound effects on, trigger prints the sound's path built from its name; with them
        // off it prints nothing but still sets triggered.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), soundfx ? "play: ./sounds/door.ogg\n" : "");
        EXPECT_TRUE(door.triggered);
    }
    settings = saved;
}

}  // namespace
