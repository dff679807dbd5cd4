// Which part of the screen an object can be seen through, given the doorways between the eye and
// it. A doorway sits in a bulkhead that closes the whole corridor, so what lies wholly beyond the
// plane of its door is seen only through the doorway: not at all while the door is closed, and
// only within the doorway's screen rectangle while it is open or opening. Plain maths, no GL;
// the level gathers its doorways and asks this once per object and frame.
#pragma once

#include "camera/BoundingBox.h"
#include "camera/ViewVolume.h"

#include <optional>
#include <vector>

struct Doorway {
    glm::vec3 planePoint{0.0f};   // on the plane of the closed door, e.g. its centre
    glm::vec3 planeNormal{0.0f};  // of that plane, either way round
    BoundingBox opening;          // the closed door leaf in the world: it fills the doorway
    bool open = false;            // open or opening
};

// The screen rectangle through which `box` may be seen, or nothing when it is outside the view
// volume, beyond a closed doorway or outside the rectangle of an open one.
std::optional<ScreenRect> visibleArea(const BoundingBox& box, const ViewVolume& view,
                                      const std::vector<Doorway>& doorways);
