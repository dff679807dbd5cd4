/*
 * Box operations on plain min and max corners. An empty box keeps min above max, so its first
 * include makes it exactly that point. transformed carries a mesh-space box into the world without
 * visiting its eight corners.
 */
#include "camera/BoundingBox.h"

#include <limits>

BoundingBox BoundingBox::empty() {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    return {glm::vec3(infinity), glm::vec3(-infinity)};
}

void BoundingBox::include(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

glm::vec3 BoundingBox::corner(int index) const {
    return {(index & 1) != 0 ? max.x : min.x, (index & 2) != 0 ? max.y : min.y,
            (index & 4) != 0 ? max.z : min.z};
}

BoundingBox BoundingBox::transformed(const glm::mat4& model) const {
    if (isEmpty()) {
        return *this;
    }
    // Each world axis spans the centre's image plus the absolute column sums of the half extent.
    const glm::vec3 centreWorld(model * glm::vec4(centre(), 1.0f));
    const glm::vec3 halfExtent = (max - min) * 0.5f;
    glm::vec3 reach(0.0f);
    for (int column = 0; column < 3; ++column) {
        // Example: a quarter turn about Z maps columns 0 and 1 to (0,1,0) and (-1,0,0), so a half
        // extent (2,1,0) reaches (1,2,0); the translation column only moves the centre.
        reach += glm::abs(glm::vec3(model[column])) * halfExtent[column];
    }
    return {centreWorld - reach, centreWorld + reach};
}

float BoundingBox::distanceSquaredTo(const glm::vec3& point) const {
    const glm::vec3 offset = glm::max(glm::max(min - point, point - max), glm::vec3(0.0f));
    return glm::dot(offset, offset);
}
