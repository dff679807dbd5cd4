#include "scene/DrawList.h"

#include "core/FrameState.h"
#include "render/DrawState.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace {

// A box around the eye is a room seen from inside: all it shows lies behind whatever else is in
// it, so it comes after everything else.
float drawDistanceSquared(const BoundingBox& bounds, const glm::vec3& eye) {
    const float distanceSquared = bounds.distanceSquaredTo(eye);
    return distanceSquared > 0.0f ? distanceSquared : std::numeric_limits<float>::max();
}

// The parts of its mesh the visibility pass kept, scissored to where they can show: drawn through
// a doorway, a wall on screen behind the bulkhead would otherwise be rasterized in full.
void drawShown(const MeshSceneObject& object) {
    if (object.showsWholeMesh) {
        object.mesh->draw(object.worldTransform);
        return;
    }
    const bool scissored = !object.shownArea.coversWholeScreen();
    if (scissored) {
        scissorTo(object.shownArea);
    }
    object.mesh->draw(object.worldTransform, &object.shownParts);
    if (scissored) {
        stopScissor();
    }
}

}  // namespace

void DrawList::collect(const std::vector<MeshSceneObject*>& objects, const glm::vec3& eye,
                       const MeshSceneObject* leftOut) {
    clear();
    for (MeshSceneObject* meshObject : objects) {
        if (meshObject->visible && meshObject != leftOut) {
            take(*meshObject, eye);
        }
    }
    sortOpaque();
}

void DrawList::sortOpaque() {
    // Objects at the same distance keep their tree order; std::sort needs no buffer, unlike stable_sort.
    std::sort(opaque.begin(), opaque.end(), [](const OpaqueDraw& a, const OpaqueDraw& b) {
        return a.distanceSquared < b.distanceSquared ||
               (a.distanceSquared == b.distanceSquared && a.treeOrder < b.treeOrder);
    });
}

void DrawList::take(MeshSceneObject& object, const glm::vec3& eye) {
    if (object.mesh->material->opacity < 1.0f) {
        transparent.push_back(&object);
    } else {
        opaque.push_back({drawDistanceSquared(object.worldBounds, eye), opaque.size(), &object});
    }
}

void DrawList::clear() {
    opaque.clear();
    transparent.clear();
}

void DrawList::drawOpaque() const {
    for (const OpaqueDraw& draw : opaque) {
        drawShown(*draw.object);
        frameState.drawnObjects += 1;
    }
}

void DrawList::drawTransparent() const {
    for (const MeshSceneObject* meshObject : transparent) {
        drawShown(*meshObject);
    }
}

std::vector<const MeshSceneObject*> DrawList::opaqueInOrder() const {
    std::vector<const MeshSceneObject*> objects;
    for (const OpaqueDraw& draw : opaque) {
        objects.push_back(draw.object);
    }
    return objects;
}
