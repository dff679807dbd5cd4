// The ghost's figure stands as the player it recorded stood: its face (local -z) where that player's
// view pointed, leaving the pitch out, and its head (local +y) away from the side it stood on, at any
// yaw and through a roll turn.
#include "camera/Camera.h"
#include "level/GhostFigure.h"

#include <gtest/gtest.h>

namespace {

TEST(GhostFigureTest, FacesWhereThePlayerLookedAndStandsOnTheirSide) {
    for (float yaw : {0.0f, 33.0f, 90.0f, 180.0f, 270.0f}) {
        for (float roll : {0.0f, 45.0f, 90.0f, 200.0f, 315.0f}) {
            Camera player;
            player.position = {1.0f, -7.55f, 12.0f};
            player.yaw = yaw;
            player.roll = roll;
            player.pitch = 0.0f;
            GhostSample pose;
            pose.eye = {player.position.x, player.position.y, player.position.z};
            pose.yawDegrees = yaw;
            pose.rollDegrees = roll;
            pose.pitchDegrees = 30.0f;
            const glm::mat4 figure = ghostFigureTransform(pose);
            const glm::vec3 face(figure * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
            const glm::vec3 head(figure * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
            const glm::vec3 playerUp(glm::inverse(player.rotation()) * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
            EXPECT_LT(glm::distance(face, player.viewDirection()), 1e-4f) << yaw << " " << roll;
            EXPECT_LT(glm::distance(head, playerUp), 1e-4f) << yaw << " " << roll;
            EXPECT_LT(glm::distance(glm::vec3(figure[3]), player.position), 1e-5f);
        }
    }
}

}  // namespace
