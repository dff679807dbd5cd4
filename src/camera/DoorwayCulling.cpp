/*
 * First tests the box against the frustum, then narrows its screen area one doorway at a time. A
 * closed doorway the box lies wholly beyond hides it; an open one clips the area, so doorways in a
 * row intersect.
 */
#include "camera/DoorwayCulling.h"

namespace {

// Signed distance range of the box from the plane.
glm::vec2 distanceRange(const BoundingBox& box, const Doorway& doorway) {
    const float centre = glm::dot(box.centre() - doorway.planePoint, doorway.planeNormal);
    // The half extent dotted with the absolute normal is the box's reach along the normal. The
    // normal need not be unit length, because only signs are compared.
    const float reach = glm::dot((box.max - box.min) * 0.5f, glm::abs(doorway.planeNormal));
    return {centre - reach, centre + reach};
}

bool beyond(const BoundingBox& box, const glm::vec3& eye, const Doorway& doorway) {
    const float eyeSide = glm::dot(eye - doorway.planePoint, doorway.planeNormal);
    const glm::vec2 range = distanceRange(box, doorway);
    // An eye exactly on the plane, or a box straddling it, is never beyond. Example: normal
    // (0,0,1) at z 0, eye at z -2, box from z 3 to 5 gives range (3,5), so the box is beyond.
    return (eyeSide > 0.0f && range.y < 0.0f) || (eyeSide < 0.0f && range.x > 0.0f);
}

}  // namespace

std::optional<ScreenRect> visibleArea(const BoundingBox& box, const ViewVolume& view,
                                      const std::vector<Doorway>& doorways) {
    if (!view.mayContain(box)) {
        return std::nullopt;
    }
    ScreenRect area = view.screenRect(box);
    for (const Doorway& doorway : doorways) {
        if (!beyond(box, view.eye(), doorway)) {
            continue;
        }
        if (!doorway.open) {
            return std::nullopt;
        }
        area = area.intersection(view.screenRect(doorway.opening));
    }
    if (area.isEmpty()) {
        return std::nullopt;
    }
    return area;
}
