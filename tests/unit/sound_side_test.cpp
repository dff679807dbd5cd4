// The side a sound comes from, for a listener turned and rolled as the player camera can be.
#include "camera/Camera.h"
#include "camera/SoundSide.h"

#include <gtest/gtest.h>

namespace {

const char* sideName(SoundSide side) {
    switch (side) {
        case SoundSide::None:
            return "none";
        case SoundSide::Ahead:
            return "ahead";
        case SoundSide::Behind:
            return "behind";
        case SoundSide::Left:
            return "left";
        case SoundSide::Right:
            break;
    }
    return "right";
}

TEST(SoundSide, FollowsTheListenersTurnAndRollButNotItsPitch) {
    struct Case {
        const char* name;
        float yaw;
        float pitch;
        float roll;
        glm::vec3 offset;  // of the source from the listener, in the world
        SoundSide side;
    };
    // At the start the camera's yaw is 180: it looks along +z, with -x on its right.
    const Case cases[] = {
        {"start: along the corridor", 180.0f, 0.0f, 0.0f, {0.0f, 0.0f, 10.0f}, SoundSide::Ahead},
        {"start: back down the corridor", 180.0f, 0.0f, 0.0f, {0.0f, 0.0f, -10.0f}, SoundSide::Behind},
        {"start: -x", 180.0f, 0.0f, 0.0f, {-4.0f, 0.0f, 1.0f}, SoundSide::Right},
        {"start: +x", 180.0f, 0.0f, 0.0f, {4.0f, 0.0f, -1.0f}, SoundSide::Left},
        {"turned to +x", 90.0f, 0.0f, 0.0f, {4.0f, 0.0f, 0.0f}, SoundSide::Ahead},
        {"turned to +x: +z", 90.0f, 0.0f, 0.0f, {0.0f, 0.0f, 4.0f}, SoundSide::Right},
        {"turned round", 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 10.0f}, SoundSide::Behind},
        {"looking up", 180.0f, 80.0f, 0.0f, {0.0f, -2.0f, 10.0f}, SoundSide::Ahead},
        {"looking down", 180.0f, -80.0f, 0.0f, {0.0f, 2.0f, -10.0f}, SoundSide::Behind},
        {"upside down: +x", 180.0f, 0.0f, 180.0f, {4.0f, 0.0f, 0.0f}, SoundSide::Right},
        {"upside down: ahead stays", 180.0f, 0.0f, 180.0f, {0.0f, 0.0f, 10.0f}, SoundSide::Ahead},
        // On a wall, the corridor's old up is across the new floor.
        {"rolled a quarter: old up", 180.0f, 0.0f, 90.0f, {0.0f, 5.0f, 0.0f}, SoundSide::Left},
        {"rolled a quarter: +x above", 180.0f, 0.0f, 90.0f, {5.0f, 0.0f, 0.0f}, SoundSide::None},
        {"rolled an eighth", 180.0f, 0.0f, 45.0f, {5.0f, 5.0f, 0.0f}, SoundSide::Left},
        {"rolled an eighth: above", 180.0f, 0.0f, 45.0f, {-5.0f, 5.0f, 0.0f}, SoundSide::None},
        // Either side of the diagonals.
        {"ahead, nearly left", 180.0f, 0.0f, 0.0f, {4.9f, 0.0f, 5.0f}, SoundSide::Ahead},
        {"left, nearly ahead", 180.0f, 0.0f, 0.0f, {5.0f, 0.0f, 4.9f}, SoundSide::Left},
        {"behind, nearly right", 180.0f, 0.0f, 0.0f, {-4.9f, 0.0f, -5.0f}, SoundSide::Behind},
        {"right, nearly behind", 180.0f, 0.0f, 0.0f, {-5.0f, 0.0f, -4.9f}, SoundSide::Right},
        {"right, nearly ahead", 180.0f, 0.0f, 0.0f, {-5.0f, 0.0f, 4.9f}, SoundSide::Right},
        {"straight above", 180.0f, 0.0f, 0.0f, {0.0f, 6.0f, 0.0f}, SoundSide::None},
        {"at the listener", 180.0f, 0.0f, 0.0f, {0.2f, 0.0f, 0.2f}, SoundSide::None},
    };
    for (const glm::vec3& listenerAt : {glm::vec3(0.0f), glm::vec3(3.0f, -7.55f, 42.0f)}) {
        for (const Case& c : cases) {
            Camera listener;
            listener.position = listenerAt;
            listener.yaw = c.yaw;
            listener.pitch = c.pitch;
            listener.roll = c.roll;
            EXPECT_STREQ(sideName(soundSide(listener, listenerAt + c.offset)), sideName(c.side))
                << c.name << ", listener at z " << listenerAt.z;
        }
    }
}

// The side agrees with the picture: what lies right of the view's centre on the screen is on the
// right, for any turn and roll.
TEST(SoundSide, RightIsWhereTheScreenShowsIt) {
    for (const float roll : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
        for (const float yaw : {0.0f, 30.0f, 90.0f, 180.0f, 250.0f}) {
            Camera listener;
            listener.yaw = yaw;
            listener.roll = roll;
            listener.pitch = 0.0f;
            const glm::vec3 rightOnScreen = listener.right();
            EXPECT_EQ(soundSide(listener, listener.position + 5.0f * rightOnScreen), SoundSide::Right)
                << "yaw " << yaw << " roll " << roll;
            EXPECT_EQ(soundSide(listener, listener.position - 5.0f * rightOnScreen), SoundSide::Left)
                << "yaw " << yaw << " roll " << roll;
            EXPECT_EQ(soundSide(listener, listener.position + 5.0f * listener.viewDirection()),
                      SoundSide::Ahead)
                << "yaw " << yaw << " roll " << roll;
        }
    }
}

}  // namespace
