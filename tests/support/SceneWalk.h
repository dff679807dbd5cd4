// Walks of a scene tree for the tests that build levels: header only, for the test programs that
// link the scene layer (the GL and the whole-game tests). Main thread, while the tree stands.
#pragma once

#include "scene/SceneObject.h"

#include <vector>

// Every mesh object below `root`, in pre-order.
inline std::vector<MeshSceneObject*> meshObjectsBelow(const SceneObject& root) {
    std::vector<MeshSceneObject*> found;
    for (const auto& child : root.children) {
        if (auto* meshObject = dynamic_cast<MeshSceneObject*>(child.get())) {
            found.push_back(meshObject);
        }
        const std::vector<MeshSceneObject*> below = meshObjectsBelow(*child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}
