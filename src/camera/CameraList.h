// The game's cameras: index 0 the player camera with a physics body, index 1 the free camera.
// The Game constructor fills `cameraList` and its destructor deletes the cameras; everything in
// between reaches the current one through `currentCamera`. Main thread only.
#pragma once

#include "camera/Camera.h"

#include <cstdint>
#include <vector>

extern std::vector<Camera*> cameraList;
extern int32_t currentCamera;

// `cameraList` at `currentCamera`; the list must hold that entry.
Camera& currentCameraRef();

// Switches to the next camera (F6) and returns its index; the camera left behind loses its
// walking inputs but keeps whatever velocity its body has.
int32_t nextCamera();

// Prints "camera Debug", the position and the yaw and pitch of the current camera (the 2 key).
void printCamera();
