/*
 * Walks a scene tree once per frame, depth first. Each object composes its animations onto its
 * animation transform and passes a one-shot trigger to its children. Then it recurses into its
 * plain, HUD and mesh children in that order. A mesh object tests its visibility only after its
 * own subtree is updated, so the test uses the world transform moved this frame. It also pushes a
 * moved kinematic transform into its rigid body. updateCameraVisibility repeats only the
 * visibility part, without animating or pushing anything.
 */
#include "level/SceneUpdate.h"

#include "camera/CameraList.h"
#include "core/Settings.h"
#include "physics/PhysicsTemplate.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "scene/Animation.h"
#include "scene/SceneObject.h"
#include "scenephysics/PhysicsRegistration.h"

#include <iostream>

namespace {

// Exact comparison on purpose: a NaN entry counts as changed.
bool differs(const glm::mat4& a, const glm::mat4& b) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!(a[column][row] == b[column][row])) {
                return true;
            }
        }
    }
    return false;
}

// Each animation is applied to the result of the one before it, starting from the current
// animation transform. A trigger sets every animation running before it is applied.
void runAnimations(SceneObject& object, double deltaT) {
    if (object.animations.empty()) {
        return;
    }
    glm::mat4 matrix = object.animationTransform;
    for (const auto& animation : object.animations) {
        if (object.triggered) {
            animation->running = true;
        }
        matrix = animation->apply(matrix, deltaT);
    }
    // An unchanged matrix leaves the world transform (and the kinematic body) alone.
    if (differs(matrix, object.animationTransform)) {
        object.animationTransform = matrix;
        object.updateWorldTransform();
    }
}

void passTriggerToChildren(SceneObject& object) {
    for (const auto& child : object.children) {
        // The trigger is handed on before the parent's own flag is cleared below, so each trigger
        // lasts for exactly one update of the object that received it.
        child->triggered = true;
        if (settings.soundfx) {
            // With sound effects on, this names the child's sound file on standard output, one
            // line per triggered child.
            std::cout << "play: ./sounds/" << child->soundName << ".ogg" << std::endl;
        }
    }
}

void seeFromCurrentCamera(MeshSceneObject& object) {
    object.visible = currentCameraRef().isVisible(object.mesh->data->bounds, object.worldTransform);
}

}  // namespace

void updateSceneObject(SceneObject& object, double deltaT) {
    runAnimations(object, deltaT);
    if (object.triggered) {
        passTriggerToChildren(object);
    }
    object.triggered = false;
    for (SceneObject* plain : object.plainChildren) {
        updateSceneObject(*plain, deltaT);
    }
    for (HudSceneObject* hudObject : object.hudChildren) {
        updateSceneObject(*hudObject, deltaT);
    }
    for (MeshSceneObject* meshObject : object.meshChildren) {
        updateMeshSceneObject(*meshObject, deltaT);
    }
}

void updateMeshSceneObject(MeshSceneObject& object, double deltaT) {
    // The mesh object is first updated as a plain object, animations and children included.
    updateSceneObject(object, deltaT);
    seeFromCurrentCamera(object);
    // Only a kinematic body is driven from the scene; a dynamic body is left to the physics step.
    if (object.rigidBody != nullptr && object.physicsTemplate->kinematic && object.transformChanged) {
        pushTransformToBody(object);
    }
}

void updateCameraVisibility(SceneObject& object) {
    for (SceneObject* plain : object.plainChildren) {
        updateCameraVisibility(*plain);
    }
    for (HudSceneObject* hudObject : object.hudChildren) {
        updateCameraVisibility(*hudObject);
    }
    for (MeshSceneObject* meshObject : object.meshChildren) {
        // The mesh object's own subtree is handled first, then its own visibility flag is set.
        updateCameraVisibility(*meshObject);
        seeFromCurrentCamera(*meshObject);
    }
}
