/*
 * Placement helpers: a local matrix from a translation followed by a rotation, a one-level search
 * of a node's children by ID, and an attach that deletes its object when no parent matches.
 */
#include "level/LevelPlacement.h"

#include "scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <iostream>

glm::mat4 placement(const glm::vec3& position, float angleDegrees, const glm::vec3& axis) {
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), position);
    // glm::rotate multiplies on the right, so a point is first turned about the axis and then
    // moved by position.
    return glm::rotate(translation, glm::radians(angleDegrees), glm::normalize(axis));
}

SceneObject* childWithId(SceneObject& parent, int32_t id) {
    for (const auto& child : parent.children) {
        if (child->id == id) {
            return child.get();
        }
    }
    return nullptr;
}

bool attachByParentId(SceneObject& root, int32_t parentId, SceneObject* object) {
    if (SceneObject* parent = childWithId(root, parentId)) {
        parent->addChild(object);
        return true;
    }
    std::cout << "couldn't find parent Object: " << parentId << std::endl;
    // Nothing else holds the object, so it would only leak.
    delete object;
    return false;
}
