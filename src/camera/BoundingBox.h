// An axis-aligned box: a mesh's extent in its own space, grown vertex by vertex as the mesh is
// loaded, and an object's extent in the world, worked out each frame from it. Plain values, no GL.
#pragma once

#include <glm/glm.hpp>

struct BoundingBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    // The box around no point at all, ready to grow with include: min above max on every axis.
    static BoundingBox empty();
    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    // Grows the box just enough to hold `point`.
    void include(const glm::vec3& point);
    // Corner 0 to 7: bit 0 picks max.x over min.x, bit 1 max.y, bit 2 max.z.
    glm::vec3 corner(int index) const;
    // The axis-aligned box around this box's eight corners taken through `model`; empty stays empty.
    BoundingBox transformed(const glm::mat4& model) const;
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    // Squared distance from `point` to the nearest point of the box; 0 inside it, infinite when empty.
    float distanceSquaredTo(const glm::vec3& point) const;
};
