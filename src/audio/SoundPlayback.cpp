#include "audio/SoundPlayback.h"

#include "core/Settings.h"

#include <iostream>

namespace {

constexpr float gameSoundVolume = 0.4f;

}  // namespace

SoundLevels soundLevelsFrom(const Settings& values) {
    return {values.masterVolume / 100.0f, values.musicVolume / 100.0f, values.effectsVolume / 100.0f};
}

void startSound(std::unique_ptr<SoundEngine>& soundEngine) {
    if (!settings.music && !settings.soundfx) {
        return;
    }
    soundEngine = SoundEngine::create();
    if (!soundEngine) {
        std::cout << "Couldn't open Soundengine!" << std::endl;
        return;
    }
    soundEngine->setSoundVolume(gameSoundVolume);
    if (settings.music) {
        soundEngine->play2D("./sounds/ambient_real.ogg", true, SoundKind::Music);
    }
    if (settings.soundfx) {
        soundEngine->play2D("./sounds/door_open_close.ogg", false);
    }
}

void playFlashlightClick(std::unique_ptr<SoundEngine>& soundEngine) {
    if (!soundEngine) {
        soundEngine = SoundEngine::create();
    }
    if (settings.soundfx && soundEngine) {
        soundEngine->play2D("./sounds/flashlight_on_off.ogg", false);
    }
}

void playObjectSound(const std::string& soundName, std::shared_ptr<SoundEngine>& soundEngine) {
    if (!settings.soundfx) {
        return;
    }
    std::cout << "play" << soundName << std::endl;
    if (soundName.empty()) {
        return;
    }
    if (!soundEngine) {
        soundEngine = SoundEngine::createShared();
    }
    if (!soundEngine) {
        return;
    }
    soundEngine->play2D("./sounds/" + soundName + ".ogg", false);
}
