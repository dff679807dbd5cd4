/*
 * Tests the physics world through the PhysicsTest fixture: how stepping divides time into
 * substeps, how clearing empties the world, and how the broadphase filter decides pairs and fires
 * game effects. countTick counts Bullet's internal substeps through the world's user info pointer.
 * filterAllows asks a freshly built filter about two objects' broadphase handles, which is also
 * where sounds, fan triggers and level-exit requests happen. Most cases end with or begin from
 * clearWorld, so bodies from one case never collide in the next.
 */
#include "physics_test_support.h"

#include "core/FrameState.h"
#include "core/Settings.h"
#include "physics/BulletPhysics.h"
#include "physics/PhysicsTemplate.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "physics/PlayerBody.h"
#include "scenephysics/MyFilterCallback.h"
#include "scenephysics/MyMotionState.h"

#include <string>
#include <vector>

using physics_test::translation;

namespace {

// Installed as the internal tick callback with the address of an int as user info, so each substep
// Bullet runs adds one to that counter.
void countTick(btDynamicsWorld* world, btScalar) { ++*static_cast<int*>(world->getWorldUserInfo()); }

// The filter is stateless here, so a fresh one per call gives the same answer as the world's own;
// its side effects (printing, setting fan.triggered or nextLevelRequested) happen during this
// call.
bool filterAllows(btCollisionObject* a, btCollisionObject* b) {
    const BulletPhysics::MyFilterCallback filter;
    return filter.needBroadphaseCollision(a->getBroadphaseHandle(), b->getBroadphaseHandle());
}

}  // namespace

TEST_F(PhysicsTest, StepRunsAtMostTenSubstepsOfOneSixtieth) {
    struct Case {
        double deltaT;
        int substeps;
    };
    // At a 1/60 s substep, 0.25 s would need 15 substeps, so 10 shows the cap; a zero delta must
    // run none and leave the cube at rest.
    for (const Case& c : {Case{0.25, 10}, Case{0.0, 0}}) {
        SCOPED_TRACE(c.deltaT);
        MeshSceneObject& cube = placeBody("cube", translation(0, 0, 0));
        cube.rigidBody->setLinearVelocity(btVector3(6, 0, 0));
        int ticks = 0;
        BulletPhysics::dynamicsWorld->setInternalTickCallback(countTick, &ticks);

        BulletPhysics::stepPhysics(c.deltaT);

        EXPECT_EQ(ticks, c.substeps);
        // Each substep moves the cube by 6 units/s times 1/60 s, so 10 substeps give x = 6 * 10 /
        // 60 = 1.0 and 0 substeps give 0.
        const float expectedX = 6.0f * static_cast<float>(c.substeps) / 60.0f;
        EXPECT_NEAR(cube.rigidBody->getWorldTransform().getOrigin().x(), expectedX, 1e-4f);
        // The motion state carries the pose to the scene object.
        EXPECT_NEAR(cube.worldTransform[3].x, expectedX, 1e-4f);
        // Clearing here lets the next case place its cube at the origin without meeting this one.
        BulletPhysics::clearWorld();
    }
}

TEST_F(PhysicsTest, ClearWorldEmptiesTheWorldWhichCanBeRefilled) {
    BulletPhysics::clearWorld();
    EXPECT_EQ(worldObjectCount(), 0);

    placeBody("separation", translation(0, 0, 0));
    bindPlayerCamera();
    // The "separation" template adds two objects, its body and its trigger (compare the two
    // counted after refilling), and the bound player adds the third.
    EXPECT_EQ(worldObjectCount(), 3);
    BulletPhysics::clearWorld();
    EXPECT_EQ(worldObjectCount(), 0);

    placeBody("separation", translation(0, 0, 0));
    EXPECT_EQ(worldObjectCount(), 2);
}

TEST_F(PhysicsTest, FilterReactsToThePlayerTouchingFansAndTriggers) {
    // Bodies sit 100 units apart so stepping never brings them together; the cases call the filter
    // directly instead.
    playerCamera.position = glm::vec3(0, 0, -100);
    bindPlayerCamera();
    btCollisionObject* player = playerCamera.body;
    MeshSceneObject& fan = placeBody("bigAirFan", translation(100, 0, 0));
    fan.soundName = "fan_hum";
    MeshSceneObject& cube = placeBody("cube", translation(200, 0, 0));
    MeshSceneObject& exit = placeBody("separation", translation(300, 0, 0));
    exit.levelExit = true;
    exit.collectable = true;
    // The trigger of a "separation" is the last object it adds, so it is read back by index right
    // after placing.
    btCollisionObject* exitTrigger = worldObject(worldObjectCount() - 1);
    MeshSceneObject& pickup = placeBody("separation", translation(400, 0, 0));
    pickup.collectable = true;
    btCollisionObject* pickupTrigger = worldObject(worldObjectCount() - 1);
    // Made from the template but given no scene object, so a player touching it must neither play
    // a sound nor mark anything triggered.
    btRigidBody* bareFan = lookupPhysicsTemplate("bigAirFan")
                               ->createBody(new MyMotionState(translation(500, 0, 0), &placed), nullptr);

    struct Case {
        std::string name;
        btCollisionObject* a;
        btCollisionObject* b;
        bool soundfx;
        bool fanTriggered;
        bool nextLevel;
        std::string console;
    };
    const std::vector<Case> cases = {
        {"player and fan", player, fan.rigidBody, true, true, false, "play: ./sounds/fan_hum.ogg\n"},
        {"fan and player", fan.rigidBody, player, true, true, false, "play: ./sounds/fan_hum.ogg\n"},
        {"player and fan, soundfx off", player, fan.rigidBody, false, true, false, ""},
        {"cube and fan", cube.rigidBody, fan.rigidBody, true, false, false, ""},
        {"exit that is also collectable", player, exitTrigger, true, false, true, ""},
        {"collectable", pickupTrigger, player, true, false, false,
         "TODO: Implement collect method (sceneobject)\n"},
        {"fan without scene object", player, bareFan, true, false, false, ""},
    };
    // The filter sets these flags but never clears them, so each case starts from false to see
    // only its own effects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fan.triggered = false;
        frameState.nextLevelRequested = false;
        settings.soundfx = c.soundfx;
        testing::internal::CaptureStdout();

        // Every pair here is allowed; the case differs only in what the filter prints and which
        // flags it sets, e.g. sound off still triggers the fan but prints nothing.
        EXPECT_TRUE(filterAllows(c.a, c.b));

        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
        EXPECT_EQ(fan.triggered, c.fanTriggered);
        EXPECT_EQ(frameState.nextLevelRequested, c.nextLevel);
    }
}

// The group of each body is checked against its bit position (Usable 1 through Fan 64) and every
// ordered pair against the table, whose rows and columns use that same order.
TEST_F(PhysicsTest, FilterFollowsThePairTableOfTheGroups) {
    settings.soundfx = false;
    // One body of each group, in bit order, made the way the game makes them.
    std::vector<btCollisionObject*> bodies;
    bodies.push_back(placeBody("door", translation(0, 0, 0)).rigidBody);
    bodies.push_back(placeBody("corridor", translation(100, 0, 0)).rigidBody);
    playerCamera.position = glm::vec3(200, 0, 0);
    bindPlayerCamera();
    bodies.push_back(playerCamera.body);
    bodies.push_back(placeBody("cube", translation(300, 0, 0)).rigidBody);
    placeBody("separation", translation(400, 0, 0));
    bodies.push_back(worldObject(worldObjectCount() - 1));
    bodies.push_back(placeBody("barObstacle", translation(500, 0, 0)).rigidBody);
    bodies.push_back(placeBody("bigAirFan", translation(600, 0, 0)).rigidBody);

    // Usable, Structure, Player, Cube, Trigger, Bar, Fan.
    const bool pairs[7][7] = {
        {true, false, true, true, false, true, false},    {false, false, true, true, false, false, false},
        {true, true, false, true, true, true, true},      {true, true, true, true, false, true, true},
        {false, false, true, false, false, false, false}, {true, false, true, true, false, false, false},
        {false, false, true, true, false, false, false},
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bodies[i]->getBroadphaseHandle()->m_collisionFilterGroup, 1 << i);
        for (int j = 0; j < 7; ++j) {
            // The table is symmetric, so asking a then b and b then a must agree; for instance a
            // trigger pairs with the player alone.
            EXPECT_EQ(filterAllows(bodies[i], bodies[j]), pairs[i][j])
                << "groups " << (1 << i) << " and " << (1 << j);
        }
    }
}

TEST_F(PhysicsTest, WorldConsultsTheInstalledFilter) {
    settings.soundfx = false;
    MeshSceneObject& fan = placeBody("bigAirFan", translation(0, 0, 0));
    MeshSceneObject& exit = placeBody("separation", translation(0, 0, 100));
    exit.levelExit = true;

    playerCamera.position = glm::vec3(0, 0, 0);
    bindPlayerCamera();
    // The player starts inside the fan at the origin, so one 1/60 s step makes the world call the
    // installed filter and trigger it; the exit 100 units away stays untouched.
    BulletPhysics::stepPhysics(1.0 / 60.0);
    EXPECT_TRUE(fan.triggered);
    EXPECT_FALSE(frameState.nextLevelRequested);

    // Into the exit's trigger slab, 8 units in front of the separation.
    playerCamera.position = glm::vec3(0, -5, 92);
    bindPlayerCamera();
    BulletPhysics::stepPhysics(1.0 / 60.0);
    EXPECT_TRUE(frameState.nextLevelRequested);
}
