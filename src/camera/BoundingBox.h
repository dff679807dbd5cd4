// An axis-aligned box: a mesh's extent in its own space, worked out once when the mesh is loaded,
// and an object's extent in the world, worked out each frame from it. Plain values, no GL.
#pragma once

#include <glm/glm.hpp>

#include <vector>

struct BoundingBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    // The smallest box around the points; a point box at the origin when there are none.
    static BoundingBox around(const std::vector<glm::vec3>& points);
    // The axis-aligned box around this box's eight corners taken through `model`.
    BoundingBox transformed(const glm::mat4& model) const;
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    // Squared distance from `point` to the nearest point of the box; 0 inside it.
    float distanceSquaredTo(const glm::vec3& point) const;
};
