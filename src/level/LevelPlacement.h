// Placement helpers for the level layout: a local matrix from a position and a rotation, and the
// attachment by parent ID with its console report. Used while the Level builds; main thread only.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

class SceneObject;

// translation(position) x rotation(angle about the normalised axis), angle in degrees.
glm::mat4 placement(const glm::vec3& position, float angleDegrees = 0.0f,
                    const glm::vec3& axis = glm::vec3(0.0f, 0.0f, 1.0f));

// The first child of `parent` with `id`, not searching below it; null when there is none.
SceneObject* childWithId(SceneObject& parent, int32_t id);

// Attaches `object` under the first child of `root` with `parentId`. Only the children are searched:
// what earlier placements hung below them never takes a later one's place, whatever its ID. When
// there is none, prints "couldn't find parent Object: " and the ID, deletes the object and returns
// false.
bool attachByParentId(SceneObject& root, int32_t parentId, SceneObject* object);
