#include "app/UseHint.h"

#include "camera/CameraList.h"
#include "scene/SceneObject.h"
#include "scenephysics/UseRay.h"

const char* useHintFor(const MeshSceneObject& usable) {
    // Doors are the usable objects that sound when used; the air station is the other kind.
    return usable.soundName == "door_open_close" ? "Space: open the door" : "Space: use the air station";
}

const char* UseHint::current() {
    BulletPhysics::castUseRay(currentCameraRef(), hits);
    const MeshSceneObject* usable = BulletPhysics::usedObject(hits.m_rayFromWorld, hits);
    return usable != nullptr ? useHintFor(*usable) : nullptr;
}
