#include "camera/BoundingBox.h"

BoundingBox BoundingBox::around(const std::vector<glm::vec3>& points) {
    if (points.empty()) {
        return {};
    }
    BoundingBox box{points.front(), points.front()};
    for (const glm::vec3& point : points) {
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

BoundingBox BoundingBox::transformed(const glm::mat4& model) const {
    // Each world axis spans the centre's image plus the absolute column sums of the half extent.
    const glm::vec3 centreWorld(model * glm::vec4(centre(), 1.0f));
    const glm::vec3 halfExtent = (max - min) * 0.5f;
    glm::vec3 reach(0.0f);
    for (int column = 0; column < 3; ++column) {
        reach += glm::abs(glm::vec3(model[column])) * halfExtent[column];
    }
    return {centreWorld - reach, centreWorld + reach};
}

float BoundingBox::distanceSquaredTo(const glm::vec3& point) const {
    const glm::vec3 offset = glm::max(glm::max(min - point, point - max), glm::vec3(0.0f));
    return glm::dot(offset, offset);
}
