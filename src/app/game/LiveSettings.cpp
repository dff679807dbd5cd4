#include "app/game/LiveSettings.h"

#include "app/window/Window.h"
#include "audio/SoundPlayback.h"
#include "camera/CameraList.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>

void applySettingChange(const std::string& key, Window& window) {
    if (key == "fieldOfView") {
        for (Camera* camera : cameraList) {
            camera->fieldOfView = settings.fieldOfViewDegrees;
        }
    } else if (key == "fullscreen") {
        if (window.isFullscreen() != settings.fullscreen) {
            window.toggleFullscreen();
        }
    } else if (key == "vsync") {
        glfwSwapInterval(settings.vsync ? 1 : 0);
    } else if (key == "masterVolume" || key == "musicVolume" || key == "effectsVolume") {
        setSoundLevels(soundLevelsFrom(settings));
    } else if (key == "holdToRun" && settings.holdToRun) {
        // No run key is held in the menu, so a run switched on before walks from now on.
        for (Camera* camera : cameraList) {
            camera->run = false;
        }
    }
}
