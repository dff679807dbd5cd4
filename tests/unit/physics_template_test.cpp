/*
 * Tests the physics template catalogue: the nine entries with their mass, kinematic flag,
 * collision group, mask and trigger shape, and the inertia derived from mass and shape. It also
 * tests how lookupPhysicsTemplate hands out separately allocated copies whose shapes are shared
 * through shared_ptr. Replacing a stored template leaves earlier copies working, and releasing
 * copies from a mark frees only the later ones. Further cases cover the bodies a separation and a
 * door produce, and the box instances the compound shape builders reuse.
 */
#include "physics_test_support.h"

#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"
#include "physics/CollisionShapes.h"
#include "physics/PhysicsTemplate.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scenephysics/MyMotionState.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using physics_test::translation;

TEST_F(PhysicsTest, CatalogueHoldsTheNineTemplates) {
    struct Entry {
        std::string key;
        float mass;
        bool kinematic;
        int16_t group;
        int16_t mask;
        bool hasTrigger;
    };
    // Key order of the catalogue (an ordered map).
    const std::vector<Entry> expected = {
        {"airStation", 0, true, 1, 45, false},    {"airTube", 0, false, 2, 13, false},
        {"barObstacle", 0, false, 32, 13, false}, {"bigAirFan", 0, true, 64, 12, false},
        {"corridor", 0, false, 2, 13, false},     {"corridor_w_window", 0, false, 2, 13, false},
        {"cube", 20, false, 8, 111, false},       {"door", 0, true, 1, 45, false},
        {"separation", 0, false, 2, 13, true},
    };
    // The sizes must match before the walk, so the iterator cannot run past the end of the
    // catalogue.
    ASSERT_EQ(physicsTemplates.size(), expected.size());
    auto stored = physicsTemplates.begin();
    for (const Entry& entry : expected) {
        SCOPED_TRACE(entry.key);
        // Keys are compared first, and ASSERT ends the test on a mismatch, before any field of the
        // wrong entry is read.
        ASSERT_EQ(stored->first, entry.key);
        const PhysicsTemplate& t = *stored->second;
        EXPECT_EQ(t.mass, entry.mass);
        EXPECT_EQ(t.kinematic, entry.kinematic);
        EXPECT_EQ(t.group, entry.group);
        EXPECT_EQ(t.mask, entry.mask);
        EXPECT_EQ(t.triggerShape != nullptr, entry.hasTrigger);
        ++stored;
    }
}

TEST_F(PhysicsTest, InertiaFollowsMassAndShape) {
    for (const std::string key : {"corridor", "door", "bigAirFan"}) {
        // These templates have mass 0, so Bullet leaves their inertia at zero.
        EXPECT_EQ(physicsTemplates.at(key)->localInertia, btVector3(0, 0, 0)) << key;
    }
    // A box 4 wide on every axis: mass / 12 * (4^2 + 4^2).
    const btVector3& cube = physicsTemplates.at("cube")->localInertia;
    for (int axis = 0; axis < 3; ++axis) {
        // 20 / 12 * 32 is about 53.33 on each axis.
        EXPECT_NEAR(cube[axis], 20.0f / 12.0f * 32.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, LookupHandsOutCopiesSharingTheShapes) {
    PhysicsTemplate* first = lookupPhysicsTemplate("cube");
    PhysicsTemplate* second = lookupPhysicsTemplate("cube");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each lookup returns a distinct copy, never the stored template itself.
    EXPECT_NE(first, second);
    const PhysicsTemplate& stored = *physicsTemplates.at("cube");
    for (const PhysicsTemplate* copy : {first, second}) {
        EXPECT_NE(copy, &stored);
        // Copies share the stored template's shape rather than holding a copy of it.
        EXPECT_EQ(copy->shape.get(), stored.shape.get());
        EXPECT_EQ(copy->mass, stored.mass);
        EXPECT_EQ(copy->localInertia, stored.localInertia);
        EXPECT_EQ(copy->group, stored.group);
        EXPECT_EQ(copy->mask, stored.mask);
        EXPECT_EQ(copy->motionState, nullptr);
        EXPECT_TRUE(copy->constructionInfos.empty());
    }

    // Keys are matched exactly, so a different case finds nothing.
    EXPECT_EQ(lookupPhysicsTemplate("Cube"), nullptr);
    // After the catalogue is deleted, lookups return null.
    deletePhysicsTemplates();
    EXPECT_EQ(lookupPhysicsTemplate("cube"), nullptr);
    EXPECT_TRUE(physicsTemplates.empty());
}

TEST_F(PhysicsTest, ReplacedTemplateLeavesItsCopiesWorking) {
    PhysicsTemplate* copy = lookupPhysicsTemplate("cube");
    // Registering under an existing key replaces the stored template.
    registerPhysicsTemplate("cube", new PhysicsTemplate(1.0f, new btBoxShape(btVector3(1, 1, 1)), false,
                                                        CollisionGroup::Cube, 111));
    // The copy is now the only owner of the old shape, which keeps its half extents of 2, a box 4
    // wide.
    EXPECT_EQ(copy->shape.use_count(), 1);
    EXPECT_EQ(static_cast<btBoxShape*>(copy->shape.get())->getHalfExtentsWithMargin(), btVector3(2, 2, 2));
}

TEST_F(PhysicsTest, CopiesAfterAMarkAreReleasedAndEarlierOnesKept) {
    PhysicsTemplate* kept = lookupPhysicsTemplate("cube");
    const size_t mark = templateCopyCount();
    lookupPhysicsTemplate("cube");
    lookupPhysicsTemplate("cube");
    // Every copy of "cube" holds a reference to the shape, so each released copy lowers this count
    // by one.
    const long sharedBefore = kept->shape.use_count();

    // The two copies made after the mark are released, and the copy made before it must keep its
    // shape and values.
    releaseTemplateCopiesFrom(mark);

    EXPECT_EQ(templateCopyCount(), mark);
    EXPECT_EQ(kept->shape.use_count(), sharedBefore - 2);
    EXPECT_EQ(kept->mass, 20.0f);
    // A mark past the current count releases nothing.
    releaseTemplateCopiesFrom(mark + 5);
    EXPECT_EQ(templateCopyCount(), mark);
}

TEST_F(PhysicsTest, SeparationCopyAddsAWallAndATriggerSlab) {
    MeshSceneObject& separation = placeBody("separation", translation(0, 0, 0));
    // A separation copy adds its wall first and its trigger slab second.
    ASSERT_EQ(worldObjectCount(), 2);
    btCollisionObject* wall = worldObject(0);
    btCollisionObject* slab = worldObject(1);
    EXPECT_EQ(separation.rigidBody, wall);

    EXPECT_EQ(wall->getBroadphaseHandle()->m_collisionFilterGroup, CollisionGroup::Structure);
    EXPECT_EQ(wall->getBroadphaseHandle()->m_collisionFilterMask, 13);
    // The wall is a static body in the Structure group, while the slab is kinematic and collides
    // only with the Player group.
    EXPECT_TRUE(wall->isStaticObject());
    EXPECT_EQ(slab->getBroadphaseHandle()->m_collisionFilterGroup, CollisionGroup::Trigger);
    EXPECT_EQ(slab->getBroadphaseHandle()->m_collisionFilterMask, CollisionGroup::Player);
    EXPECT_EQ(slab->getCollisionFlags(), btCollisionObject::CF_KINEMATIC_OBJECT);

    const PhysicsTemplate& copy = *separation.physicsTemplate;
    for (btCollisionObject* body : {wall, slab}) {
        EXPECT_EQ(body->getUserPointer(), &separation);
        // Wall and slab share one motion state and the same owner, both held by the object's
        // template copy.
        EXPECT_EQ(btRigidBody::upcast(body)->getMotionState(), copy.motionState);
    }
    EXPECT_EQ(wall->getCollisionShape(), copy.shape.get());
    EXPECT_EQ(slab->getCollisionShape(), copy.triggerShape.get());
    EXPECT_EQ(copy.constructionInfos.size(), 2u);
}

TEST_F(PhysicsTest, DoorBodyIsKinematicOnly) {
    MeshSceneObject& door = placeBody("door", translation(0, 0, 0));
    EXPECT_EQ(worldObjectCount(), 1);
    // A value of 2 is CF_KINEMATIC_OBJECT alone. The door has no trigger shape, so it adds a
    // single body.
    EXPECT_EQ(door.rigidBody->getCollisionFlags(), 2);
    EXPECT_EQ(door.rigidBody->getBroadphaseHandle()->m_collisionFilterGroup, CollisionGroup::Usable);
}

TEST(CollisionShapes, CompoundsShareTheirBoxes) {
    struct Case {
        std::string name;
        std::function<btCompoundShape*()> build;
        int children;
        // Distinct boxes are identified by pointer, so a box reused by several children counts
        // once.
        std::vector<btVector3> boxHalfExtents;  // the distinct boxes in order of first use
    };
    const std::vector<Case> cases = {
        {"corridor", makeCorridorShape, 8, {{7.66f, 1, 20}}},
        {"corridor with window", makeCorridorWithWindowShape, 10, {{7.66f, 1, 20}, {1.5f, 0.5f, 7.5f}}},
        {"separation", makeSeparationShape, 4, {{9, 20, 7}, {4, 0.2f, 7}}},
        {"separation trigger", makeSeparationTriggerShape, 1, {{4, 10, 0.5f}}},
        {"fan", makeFanShape, 2, {{2, 20, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btCompoundShape* shape = c.build();
        // Each compound is expected to carry a dynamic AABB tree over its children.
        EXPECT_NE(shape->getDynamicAabbTree(), nullptr);
        ASSERT_EQ(shape->getNumChildShapes(), c.children);
        std::vector<btCollisionShape*> boxes;
        for (int i = 0; i < c.children; ++i) {
            btCollisionShape* child = shape->getChildShape(i);
            ASSERT_EQ(child->getShapeType(), BOX_SHAPE_PROXYTYPE);
            if (std::find(boxes.begin(), boxes.end(), child) == boxes.end()) {
                boxes.push_back(child);
            }
        }
        ASSERT_EQ(boxes.size(), c.boxHalfExtents.size());
        for (size_t b = 0; b < boxes.size(); ++b) {
            // getHalfExtentsWithMargin returns the extents as given at construction, with the
            // margin included.
            const btVector3 half = static_cast<btBoxShape*>(boxes[b])->getHalfExtentsWithMargin();
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(half[axis], c.boxHalfExtents[b][axis], 1e-5f);
            }
        }
        // deleteShape releases each built compound before the next case.
        deleteShape(shape);
    }
}
