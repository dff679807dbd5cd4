// Drawing a scene tree for one render pass. Children are visited by kind: plain, mesh, HUD.
#include "scene/SceneObject.h"

#include "core/FrameState.h"
#include "render/Material.h"
#include "render/Mesh.h"

void SceneObject::draw(int32_t pass) {
    for (SceneObject* plain : plainChildren) {
        plain->draw(pass);
    }
    for (MeshSceneObject* meshObject : meshChildren) {
        if (meshObject->visible) {
            const bool transparent = meshObject->mesh->material->opacity < 1.0f;
            if (transparent && pass == 1) {
                meshObject->mesh->draw(meshObject->worldTransform);
            } else if (!transparent && pass == 0) {
                meshObject->mesh->draw(meshObject->worldTransform);
                frameState.drawnObjects += 1;
            }
        }
        // A culled object's children may still be in view.
        meshObject->draw(pass);
    }
    for (HudSceneObject* hudObject : hudChildren) {
        // HUD objects may share one mesh, so each writes its own colour right before drawing.
        hudObject->mesh->material->diffuse = hudObject->color;
        hudObject->mesh->material->opacity = hudObject->opacity;
        hudObject->mesh->draw(hudObject->worldTransform);
        hudObject->draw(pass);
    }
}
