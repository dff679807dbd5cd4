/*
 * Builds a level a hundred times, from a shared prototype holding one object per catalogue
 * template plus a loose cube, then registers its physics, binds the player, steps once and clears
 * the world. After each build the world must hold every level body plus the cube and the player.
 * After each clear the world must be empty, and the prototype's shared separation template must
 * hold no construction infos and no motion state. Under AddressSanitizer a final leak check must
 * then report nothing.
 */
#include "physics_test_support.h"

#include "physics/BulletPhysics.h"
#include "physics/PhysicsTemplate.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "physics/PlayerBody.h"
#include "scenephysics/PhysicsRegistration.h"

#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using physics_test::translation;

TEST_F(PhysicsTest, BuildingAndClearingALevelAHundredTimesLeavesNothingBehind) {
    // A prototype is built once and copied into every level, so its templates are shared by the
    // copies of all level builds; the loose objects get fresh templates each build.
    SceneObject prototype(glm::mat4(1.0f), 10);
    // Templates with a trigger shape add two bodies, a wall and a slab; all others add one.
    int bodiesPerLevel = 0;
    float z = 0.0f;
    for (const auto& entry : physicsTemplates) {
        // The pre-increment places the first child at z 50, the next at 100, and so on.
        prototype.addChild(meshObject(lookupPhysicsTemplate(entry.first), translation(0, 0, z += 50.0f)));
        bodiesPerLevel += entry.second->triggerShape ? 2 : 1;
    }
    // The catalogue iterates in key order, so the last child carries the "separation" template,
    // the only one with a trigger shape.
    PhysicsTemplate* sharedSeparation = prototype.meshChildren.back()->physicsTemplate;
    ASSERT_TRUE(sharedSeparation->triggerShape);

    for (int build = 0; build < 100; ++build) {
        SceneObject level(glm::mat4(1.0f), 1);
        level.addChild(new SceneObject(prototype, glm::mat4(1.0f)));
        level.addChild(meshObject(lookupPhysicsTemplate("cube"), translation(0, 0, -50)));
        registerPhysics(level);
        bindPlayerCamera();
        BulletPhysics::stepPhysics(1.0 / 60.0);
        // The two extra objects are the loose cube and the player's sphere that bindPlayerCamera
        // adds.
        ASSERT_EQ(worldObjectCount(), bodiesPerLevel + 2);
        // The level holds one copy of the prototype, so the shared template records exactly its
        // wall and its slab.
        ASSERT_EQ(sharedSeparation->constructionInfos.size(), 2u);

        BulletPhysics::clearWorld();
        ASSERT_EQ(worldObjectCount(), 0);
        ASSERT_TRUE(sharedSeparation->constructionInfos.empty());
        ASSERT_EQ(sharedSeparation->motionState, nullptr);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The recoverable check returns nonzero when it finds leaked blocks, and the test keeps
    // running either way.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}
