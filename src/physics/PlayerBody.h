// The player camera's physics body: a sphere of radius 1 and mass 80 with its own gravity.
// Called at start-up once the world exists and after every level change (the world has then
// deleted the previous body). The world owns the body; the camera points to it.
#pragma once

// Gives camera 0 of `cameraList` a new body at its eye position; walking then follows the yaw only.
void bindPlayerCamera();
