/*
 * Holds the cameras as raw pointers plus a current index. Every helper goes through
 * currentCameraRef, whose at() throws std::out_of_range when the index is past the list or the
 * list is empty.
 */
#include "camera/CameraList.h"

#include <iostream>

std::vector<Camera*> cameraList;
int32_t currentCamera = 0;

Camera& currentCameraRef() { return *cameraList.at(static_cast<size_t>(currentCamera)); }

int32_t nextCamera() {
    Camera& left = currentCameraRef();
    // The inputs are cleared on the camera being left, before the index moves; its body's velocity
    // is not touched. With two cameras, index 1 goes to 2 and wraps to 0.
    left.forwardInput = 0;
    left.strafeInput = 0;
    left.forwardLean = 0.0f;
    left.strafeLean = 0.0f;
    currentCamera += 1;
    if (currentCamera >= static_cast<int32_t>(cameraList.size())) {
        currentCamera = 0;
    }
    return currentCamera;
}

void printCamera() {
    const Camera& camera = currentCameraRef();
    std::cout << "camera Debug" << std::endl;
    std::cout << camera.position.x << " " << camera.position.y << " " << camera.position.z << std::endl;
    std::cout << camera.yaw << " " << camera.pitch << std::endl;
}

// The free camera's movement actions; they need no body, so any current camera can use them.
void moveForward(float deltaT) {
    Camera& camera = currentCameraRef();
    // forward() follows the full view or only the yaw, as moveAlongView says; the step is 10 units
    // a second times the frame time.
    camera.position += camera.forward() * deltaT * 10.0f;
}

void moveBackward(float deltaT) {
    Camera& camera = currentCameraRef();
    camera.position -= camera.forward() * deltaT * 10.0f;
}

void moveRight(float deltaT) {
    Camera& camera = currentCameraRef();
    camera.position += camera.right() * deltaT * 10.0f;
}

void moveLeft(float deltaT) {
    Camera& camera = currentCameraRef();
    camera.position -= camera.right() * deltaT * 10.0f;
}
