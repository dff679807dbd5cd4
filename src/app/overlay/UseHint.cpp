/*
 * Turns a use-ray hit into the hint text. The object the ray reaches picks the action's words, and
 * the device picks the label before them: the bound key's name, or the pad's use buttons.
 */
#include "app/overlay/UseHint.h"

#include "app/input/PadCommands.h"
#include "audio/SoundPlayback.h"
#include "camera/CameraList.h"
#include "core/KeyNames.h"
#include "core/PlayerActions.h"
#include "core/Settings.h"
#include "core/Translation.h"
#include "scene/SceneObject.h"
#include "scenephysics/UseRay.h"

#include <cstdio>

const char* useHintFor(const MeshSceneObject& usable) {
    // Doors are the usable objects that sound when used; the air station is the other kind.
    return usable.soundName == doorSoundName ? translated("open the door")
                                             : translated("use the air station");
}

const char* UseHint::current(InputDevice device) {
    BulletPhysics::castUseRay(currentCameraRef(), hits);
    const MeshSceneObject* usable = BulletPhysics::usedObject(hits.m_rayFromWorld, hits);
    if (usable == nullptr) {
        return nullptr;
    }
    // The pad's button names are looked up once and kept, and later pad hints reuse the stored
    // string.
    if (device == InputDevice::Gamepad && padUseButtons.empty()) {
        padUseButtons = padButtonsFor(KeyCommand::UseObject);
    }
    const char* key = device == InputDevice::Gamepad
                          ? padUseButtons.c_str()
                          : keyName(settings.keyBindings[static_cast<size_t>(PlayerAction::Use)]);
    // A key name lookup that gives null shows as "?", e.g. "?: open the door"; snprintf cuts a
    // hint longer than the buffer.
    std::snprintf(hint, sizeof hint, "%s: %s", key != nullptr ? key : "?", useHintFor(*usable));
    return hint;
}
