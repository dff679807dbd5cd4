/*
 * Carries out one changed setting on the running game, reading its new value from the global
 * settings: the field of view and running on every camera in the list, fullscreen on the window,
 * the swap interval and the sound levels.
 */
#include "app/game/LiveSettings.h"

#include "app/window/Window.h"
#include "audio/SoundPlayback.h"
#include "camera/CameraList.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>

void applySettingChange(SettingId setting, Window& window) {
    switch (setting) {
        case SettingId::FieldOfView:
            for (Camera* camera : cameraList) {
                camera->fieldOfView = settings.fieldOfViewDegrees;
            }
            break;
        case SettingId::Fullscreen:
            // Toggled only when the two differ, so a row that already matches the window leaves it
            // alone.
            if (window.isFullscreen() != settings.fullscreen) {
                window.toggleFullscreen();
            }
            break;
        case SettingId::Vsync:
            // The interval applies to the GL context current on this thread.
            glfwSwapInterval(settings.vsync ? 1 : 0);
            break;
        case SettingId::MasterVolume:
        case SettingId::MusicVolume:
        case SettingId::EffectsVolume:
            setSoundLevels(soundLevelsFrom(settings));
            break;
        case SettingId::HoldToRun:
            // Switching hold to run off leaves each camera's run as it is.
            if (settings.holdToRun) {
                // No run key is held in the menu, so a run switched on before walks from now on.
                for (Camera* camera : cameraList) {
                    camera->run = false;
                }
            }
            break;
        default:
            break;
    }
}
