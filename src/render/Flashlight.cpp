/*
 * Overwrites both values on every call and leaves `on` as it was.
 */
#include "render/Flashlight.h"

#include "camera/Camera.h"

void followCamera(Flashlight& flashlight, const Camera& camera) {
    flashlight.position = camera.position;
    flashlight.direction = camera.viewDirection();
}
