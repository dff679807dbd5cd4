// The player camera's body steps: walking velocity, the wall side and the roll turn.
#include "camera/Camera.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// Rotates v about the Z axis by the angle whose sine and cosine are given.
glm::vec3 rotateAboutZ(const glm::vec3& v, float sine, float cosine) {
    // Counter-clockwise as seen from +Z: with sine 1 and cosine 0, (1,0,0) becomes (0,1,0).
    return glm::vec3(v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z);
}

}  // namespace

void Camera::applyWalkVelocity() {
    if (body == nullptr) {
        return;
    }
    const bool keysHeld = forwardInput != 0 || strafeInput != 0;
    const bool leaning = forwardLean != 0.0f || strafeLean != 0.0f;
    if (!keysHeld && !leaning) {
        // With no key held and no lean, the body is stopped outright instead of left to coast.
        body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        return;
    }
    glm::vec3 velocity(0.0f);
    float speedFraction = 1.0f;
    if (keysHeld) {
        if (forwardInput != 0) {
            velocity += static_cast<float>(forwardInput) * forward();
        }
        if (strafeInput != 0) {
            velocity += static_cast<float>(strafeInput) * right();
        }
    } else {
        velocity = forwardLean * forward() + strafeLean * right();
        // Keys win over the stick. The lean only scales the speed, since the sum is normalised
        // below; a lean of (0.3, 0.4) gives a fraction of 0.5, which is 2.5 units a second when
        // walking.
        speedFraction = std::min(1.0f, std::hypot(forwardLean, strafeLean));
    }
    const float r = rollRadians();
    // Turns the walk direction into the rolled frame, so walking follows the current floor.
    velocity = rotateAboutZ(velocity, std::sin(r), std::cos(r));
    body->activate(true);
    velocity = glm::normalize(velocity) * (run ? 10.0f : 5.0f) * speedFraction;
    body->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
}

glm::vec3 Camera::rolledGravity() const {
    const float r = rollRadians();
    return rotateAboutZ(baseGravity, std::sin(r), std::cos(r));
}

int Camera::wallSide() const {
    const float r = rollRadians();
    // The position across the corridor along the rolled x axis; at roll 0 it is just x, so x = -3
    // gives -1.
    const float sideOffset = position.x * std::cos(r) + position.y * std::sin(r);
    if (sideOffset < -2.7f) {
        return -1;
    }
    if (sideOffset > 2.7f) {
        return 1;
    }
    std::cout << "can't determine which way to go... reduce the distance to the wall" << std::endl;
    return 0;
}

void Camera::startTurn() {
    const int side = wallSide();
    if (turnDirection == 0 && side != 0) {
        turnDirection = side;
        rollTarget += static_cast<float>(side) * 45.0f;
    }
}

void Camera::updateTurn(float deltaT) {
    if (turnDirection == 0) {
        return;
    }
    const float candidate = roll + static_cast<float>(turnDirection) * 45.0f * deltaT;
    // Equality does not count as passed: from roll 0 towards 45 at deltaT 0.5, roll goes to 22.5,
    // then 45, and a third call ends the turn.
    const bool passed = turnDirection < 0 ? rollTarget > candidate : candidate > rollTarget;
    if (passed) {
        roll = rollTarget;
        turnDirection = 0;
    } else {
        roll = candidate;
    }
    // The exact comparison holds because a finished turn copies rollTarget, a multiple of 45, into
    // roll.
    if (roll == 360.0f || roll == -360.0f) {
        roll = 0.0f;
        rollTarget = 0.0f;
    }
    if (body != nullptr) {
        // Gravity follows the roll on every step of a turn, and the walk velocity is applied again
        // in the new frame.
        const glm::vec3 gravity = rolledGravity();
        body->setGravity(btVector3(gravity.x, gravity.y, gravity.z));
        body->applyGravity();
        applyWalkVelocity();
    }
}
