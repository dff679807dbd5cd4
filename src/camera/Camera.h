// A viewpoint: eye position, yaw, pitch and roll in degrees, projection values and walking inputs.
// The Game creates the two cameras of `cameraList` and deletes them; the player camera's body
// belongs to the physics world. Main thread only.
#pragma once

#include "camera/BoundingBox.h"

#include <glm/glm.hpp>

#include <cstdint>

class btRigidBody;

extern const glm::vec3 cameraStartPosition;  // (0, -7.55, -5.9)
extern const glm::vec3 baseGravity;          // (0, -100, 0)

class Camera {
public:
    glm::mat4 rotation() const;     // Rx(pitch) * Ry(yaw) * Rz(-roll)
    glm::mat4 yawRotation() const;  // Ry(yaw)
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::mat4 viewMatrix() const;
    glm::vec3 viewDirection() const;  // from the full rotation, whatever moveAlongView says
    // The roll in radians with the game's own factor 3.1415/180, used by every roll-dependent
    // rotation (walking, gravity, wall side, eye offset); GLM rotations keep using pi/180.
    float rollRadians() const;
    glm::vec3 rolledGravity() const;  // baseGravity turned about Z by the roll: towards the current floor

    void mouseLook(float dx, float dy);  // cursor offset in pixels from the window centre
    // Turns the view right by `yawDegrees` and down by `pitchDegrees`, pitch kept within ±89°.
    void turnBy(float yawDegrees, float pitchDegrees);
    void applyWalkVelocity();
    int wallSide() const;  // -1, 0 or +1; prints a hint when 0
    void startTurn();      // Tab: begins a 45-degree roll towards wallSide()
    void updateTurn(float deltaT);
    // The view-frustum pre-test: true when culling is off, otherwise when a corner of `box` taken
    // through `model` lies strictly in front of the plane through the eye across the view. An
    // empty box (a mesh without vertices) is never visible while culling is on.
    bool isVisible(const BoundingBox& box, const glm::mat4& model) const;

    glm::vec3 position = cameraStartPosition;
    btRigidBody* body = nullptr;
    bool moveAlongView = true;
    float yaw = 180.0f;
    float pitch = 0.0f;
    float fieldOfView = 50.0f;  // vertical, degrees; the Game sets the player's choice
    float nearPlane = 0.01f;
    float farPlane = 300.0f;
    float aspectRatio = 4.0f / 3.0f;  // framebuffer width over height, kept in step by the Game
    bool run = false;
    int32_t forwardInput = 0;
    int32_t strafeInput = 0;
    // A stick's lean, each -1 to 1 and together at most 1 long: walks at that fraction of the speed
    // while no walking key is held.
    float forwardLean = 0.0f;
    float strafeLean = 0.0f;
    float roll = 0.0f;
    int32_t turnDirection = 0;
    float rollTarget = 0.0f;
};

// The one perspective matrix, shared by frame rendering, the physics debug drawer and anything
// that needs to know what the camera sees.
glm::mat4 projectionMatrix(float fieldOfViewDegrees, float aspectRatio, float nearPlane, float farPlane);
// The same with the camera's own values.
glm::mat4 projectionMatrix(const Camera& camera);

// Free-camera movement actions: move the current camera along its view, 10 units per second.
void moveForward(float deltaT);
void moveBackward(float deltaT);
void moveRight(float deltaT);
void moveLeft(float deltaT);
