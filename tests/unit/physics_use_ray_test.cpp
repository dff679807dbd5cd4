/*
 * Tests the use action. useObject casts a ray from the current camera's eye along its view and
 * marks the first usable object within reach as triggered. castUseRay returns every hit, excluding
 * fans and trigger slabs. usedObject picks the result from a hit list, skipping bodies without an
 * owner and objects that cannot be used, and rejects a usable hit beyond a reach of 3. With sound
 * effects on, the used object's sound playback writes to stdout.
 */
#include "physics_test_support.h"

#include "camera/CameraList.h"
#include "core/Settings.h"
#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"
#include "physics/PhysicsTemplate.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scenephysics/UseRay.h"

#include <string>
#include <vector>

using physics_test::translation;

namespace {

bool wasHit(const btCollisionWorld::AllHitsRayResultCallback& hits, const btCollisionObject* body) {
    // A linear search of every object the all-hits callback recorded.
    for (int i = 0; i < hits.m_collisionObjects.size(); ++i) {
        if (hits.m_collisionObjects[i] == body) {
            return true;
        }
    }
    return false;
}

}  // namespace

class UseRayTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // With sound effects off, useObject is expected to print nothing.
        settings.soundfx = false;
        // The eye at the origin, looking along -z.
        playerCamera.position = glm::vec3(0, 0, 0);
        playerCamera.yaw = 0.0f;
    }

    // A door whose front face lies the given distance ahead of the eye.
    MeshSceneObject& doorAhead(float distance) {
        return placeBody("door", translation(0, 0, -(distance + 0.01f)));
    }
};

TEST_F(UseRayTest, DoorWithinReachIsTriggered) {
    struct Case {
        float distance;
        bool triggered;
    };
    // The distances fall on either side of the reach of 3.
    for (const Case& c : {Case{2.5f, true}, Case{3.5f, false}}) {
        SCOPED_TRACE(c.distance);
        MeshSceneObject& door = doorAhead(c.distance);
        testing::internal::CaptureStdout();

        BulletPhysics::useObject();

        EXPECT_EQ(door.triggered, c.triggered);
        // Nothing is printed, whether or not a door is triggered.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        BulletPhysics::clearWorld();
    }
}

TEST_F(UseRayTest, RayLeavesFromTheCurrentCamerasEyeAlongItsView) {
    // One door ahead of the player's eye; the free camera stands 20 to the side, pitched to look
    // straight down at another, whose top face lies 2.5 below its eye.
    MeshSceneObject& playerDoor = doorAhead(2.5f);
    freeCamera.position = glm::vec3(20, 0, 0);
    freeCamera.yaw = 0.0f;
    // A pitch of 90 turns the free camera's view straight down onto the door below it.
    freeCamera.pitch = 90.0f;
    MeshSceneObject& freeDoor = placeBody("door", translation(20, -4.5f, 0));
    struct Case {
        int camera;
        MeshSceneObject* used;
        MeshSceneObject* untouched;
    };
    for (const Case& c : {Case{1, &freeDoor, &playerDoor}, Case{0, &playerDoor, &freeDoor}}) {
        SCOPED_TRACE(c.camera);
        // Switching currentCamera changes both where the ray starts and the direction it takes.
        currentCamera = c.camera;
        playerDoor.triggered = false;
        freeDoor.triggered = false;

        BulletPhysics::useObject();

        EXPECT_TRUE(c.used->triggered);
        EXPECT_FALSE(c.untouched->triggered);
    }
}

TEST_F(UseRayTest, WallInFrontDoesNotBlock) {
    MeshSceneObject& bar = placeBody("barObstacle", translation(0, 0, -1.2f));
    MeshSceneObject& door = doorAhead(2.5f);
    // The ray does hit the bar, yet the door behind it is still used.
    ASSERT_TRUE(wasHit(BulletPhysics::castUseRay(playerCamera), bar.rigidBody));

    BulletPhysics::useObject();

    EXPECT_TRUE(door.triggered);
}

TEST_F(UseRayTest, FansAndTriggersAreNeverHit) {
    // In the first bulkhead's doorway: the trigger slab at z -8, a fan before it, a door behind.
    playerCamera.position = glm::vec3(0, -8, 0);
    placeBody("separation", translation(0, 0, 0));
    // The slab is the separation's second body, so it is the last object in the world at this
    // point.
    btCollisionObject* slab = worldObject(worldObjectCount() - 1);
    MeshSceneObject& fan = placeBody("bigAirFan", translation(0, -8, -3));
    MeshSceneObject& door = placeBody("door", translation(0, -8, -10));

    const btCollisionWorld::AllHitsRayResultCallback hits = BulletPhysics::castUseRay(playerCamera);

    EXPECT_TRUE(wasHit(hits, door.rigidBody));
    EXPECT_FALSE(wasHit(hits, fan.rigidBody));
    EXPECT_FALSE(wasHit(hits, slab));
}

TEST_F(UseRayTest, FirstUsableHitDecides) {
    MeshSceneObject* usable = meshObject(lookupPhysicsTemplate("door"), glm::mat4(1.0f));
    MeshSceneObject* other = meshObject(lookupPhysicsTemplate("door"), glm::mat4(1.0f));
    MeshSceneObject* wall = meshObject(lookupPhysicsTemplate("corridor"), glm::mat4(1.0f));
    placed.addChild(usable);
    placed.addChild(other);
    placed.addChild(wall);
    // Bare collision objects that are never in the world. usedObject is fed only their user
    // pointers and hit points, and playerBody keeps no owner.
    btCollisionObject usableBody, otherBody, wallBody, playerBody;
    usableBody.setUserPointer(static_cast<SceneObject*>(usable));
    otherBody.setUserPointer(static_cast<SceneObject*>(other));
    wallBody.setUserPointer(static_cast<SceneObject*>(wall));

    struct Hit {
        btCollisionObject* body;
        float distance;
    };
    struct Case {
        std::string name;
        std::vector<Hit> hits;
        MeshSceneObject* used;
    };
    const std::vector<Case> cases = {
        {"exactly at reach", {{&usableBody, 3.0f}}, usable},
        {"out of reach first", {{&otherBody, 4.0f}, {&usableBody, 2.0f}}, nullptr},
        {"player and wall skipped", {{&playerBody, 0.5f}, {&wallBody, 1.0f}, {&usableBody, 2.0f}}, usable},
        {"nothing hit", {}, nullptr},
    };
    const btVector3 from(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btCollisionWorld::AllHitsRayResultCallback hits(from, btVector3(0, 0, -20));
        for (const Hit& hit : c.hits) {
            hits.m_collisionObjects.push_back(hit.body);
            // Hit points lie along -z, so each distance from the origin equals the given value.
            hits.m_hitPointWorld.push_back(btVector3(0, 0, -hit.distance));
        }
        EXPECT_EQ(BulletPhysics::usedObject(from, hits), c.used);
    }
}

TEST_F(UseRayTest, WithSoundEffectsOnTheUsedObjectAnnouncesAndPlaysItsSound) {
    settings.soundfx = true;
    // Without a sound name the playback prints its line and stops before opening any output.
    MeshSceneObject& door = doorAhead(2.5f);
    testing::internal::CaptureStdout();

    BulletPhysics::useObject();

    EXPECT_TRUE(door.triggered);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "play: ./sounds/.ogg\nplay\n");
}
