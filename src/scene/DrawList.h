// One frame's draws of a scene tree's mesh objects in the order they are made: the visible opaque mesh
// objects nearest to the eye first, so that the depth test turns away what lies behind them before it is
// shaded, those whose bounds hold the eye (the room it stands in) last; then the visible
// transparent ones in tree order. The Level owns one and refills it every
// frame; the lists keep their capacity, so once the first frame has run collecting allocates nothing.
// Main thread only; drawing needs the GL context.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

class MeshSceneObject;

class DrawList {
public:
    // Takes in every visible one of `objects` (mesh objects in tree order, parents before their
    // children) but `leftOut`, sorted by the distance from `eye` to its worldBounds, the ones
    // around the eye last.
    void collect(const std::vector<MeshSceneObject*>& objects, const glm::vec3& eye,
                 const MeshSceneObject* leftOut);
    void clear();
    // Each object draws the parts of its mesh the visibility pass kept, within their screen area;
    // each opaque one adds 1 to the drawn-object count.
    void drawOpaque() const;
    void drawTransparent() const;

    std::vector<const MeshSceneObject*> opaqueInOrder() const;
    const std::vector<MeshSceneObject*>& transparentInOrder() const { return transparent; }

private:
    struct OpaqueDraw {
        float distanceSquared;
        size_t treeOrder;
        MeshSceneObject* object;
    };
    void take(MeshSceneObject& object, const glm::vec3& eye);
    void sortOpaque();

    std::vector<OpaqueDraw> opaque;
    std::vector<MeshSceneObject*> transparent;
};
