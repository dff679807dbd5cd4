// A level change while the free camera is current: the current camera goes back to the start view,
// and the player camera keeps its place and gets its fresh body there.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "physics/BulletPhysics.h"
#include "physics/CollisionGroup.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The bodies of the player's collision group in the world.
int playerBodyCount() {
    int count = 0;
    // Counts every collision object in the dynamics world, so a player body left over from the old
    // level would push the count above one.
    const btCollisionObjectArray& objects = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        count += objects[i]->getBroadphaseHandle()->m_collisionFilterGroup == CollisionGroup::Player ? 1 : 0;
    }
    return count;
}

TEST(LevelChangeCamera, WithTheFreeCameraCurrentItIsResetAndThePlayerKeepsItsPlace) {
    std::unique_ptr<Game> game = startQuietGame();

    Camera& player = *cameraList.at(0);
    Camera& free = *cameraList.at(1);
    // The free camera is made current and moved away from its start before the level change, so
    // each reset value checked below is a real change.
    currentCamera = 1;
    free.position = glm::vec3(3, 4, 5);
    free.yaw = 30.0f;
    free.pitch = 20.0f;
    free.roll = 45.0f;
    free.rollTarget = 45.0f;
    const glm::vec3 playerPlace(1.5f, -7.0f, 12.0f);
    player.position = playerPlace;
    player.yaw = 90.0f;
    player.pitch = 10.0f;

    // Captures stdout so the level change's log lines can be checked in full and in order.
    testing::internal::CaptureStdout();
    game->nextLevel();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "init Scene\nregister Physics\nYou finished the Level\nLoading next level ...\n");

    EXPECT_EQ(game->level->currentLevel, 2);
    EXPECT_EQ(currentCamera, 1);
    EXPECT_EQ(free.position, cameraStartPosition);
    EXPECT_EQ(free.yaw, 180.0f);
    EXPECT_EQ(free.pitch, 0.0f);
    EXPECT_EQ(free.roll, 0.0f);
    EXPECT_EQ(free.rollTarget, 0.0f);
    EXPECT_EQ(free.body, nullptr);

    EXPECT_EQ(player.position, playerPlace);
    EXPECT_EQ(player.yaw, 90.0f);
    EXPECT_EQ(player.pitch, 10.0f);
    // ASSERT rather than EXPECT, so the dereferences below never run on a null body.
    ASSERT_NE(player.body, nullptr);
    const btCollisionObjectArray& objects = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
    // findLinearSearch returns size() when the body is absent, so "less than size" means the body
    // is in the world.
    EXPECT_LT(objects.findLinearSearch(player.body), objects.size());
    EXPECT_EQ(playerBodyCount(), 1);
    // The new body sits at the place the player camera kept, not at the start position.
    EXPECT_EQ(player.body->getWorldTransform().getOrigin(),
              btVector3(playerPlace.x, playerPlace.y, playerPlace.z));

    endQuietGame(game);
}

}  // namespace
