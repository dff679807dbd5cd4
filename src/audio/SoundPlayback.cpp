/*
 * Starts the game's sounds on engines that the callers keep, reading the music and soundfx
 * settings at each call and building paths as ./sounds/<name>.ogg. startSound installs an engine,
 * sets its volume and queues the looped ambient track and then the door sound. The flashlight and
 * object helpers create an engine on first use, a unique one and a shared one respectively, before
 * queueing a single effect.
 */
#include "audio/SoundPlayback.h"

#include "core/Settings.h"

#include <iostream>

namespace {

constexpr float gameSoundVolume = 0.4f;

// For example, "door_open_close" becomes "./sounds/door_open_close.ogg".
std::string soundFile(const std::string& soundName) { return "./sounds/" + soundName + ".ogg"; }

}  // namespace

const char* const doorSoundName = "door_open_close";
const char* const flashlightSoundName = "flashlight_on_off";

// The settings hold percentages, so 75 becomes 0.75.
SoundLevels soundLevelsFrom(const Settings& values) {
    return {values.masterVolume / 100.0f, values.musicVolume / 100.0f, values.effectsVolume / 100.0f};
}

SoundHandle startSound(std::unique_ptr<SoundEngine>& soundEngine) {
    return startSound(soundEngine, openGameSoundEngine());
}

std::unique_ptr<SoundEngine> openGameSoundEngine() {
    if (!settings.music && !settings.soundfx) {
        return nullptr;
    }
    return SoundEngine::create();
}

SoundHandle startSound(std::unique_ptr<SoundEngine>& soundEngine, std::unique_ptr<SoundEngine> opened) {
    // With both settings off, `opened` is dropped and the slot keeps whatever it held.
    if (!settings.music && !settings.soundfx) {
        return {};
    }
    // The slot takes the given engine even when it is null, replacing its previous engine.
    soundEngine = std::move(opened);
    if (!soundEngine) {
        std::cout << "Couldn't open Soundengine!" << std::endl;
        return {};
    }
    soundEngine->setSoundVolume(gameSoundVolume);
    if (settings.music) {
        soundEngine->play2D("./sounds/ambient_real.ogg", true, SoundKind::Music);
    }
    // With music on and effects off, the empty handle returned never reports being heard.
    if (!settings.soundfx) {
        return {};
    }
    return soundEngine->play2D(soundFile(doorSoundName), false);
}

SoundHandle playFlashlightClick(std::unique_ptr<SoundEngine>& soundEngine) {
    if (!soundEngine) {
        soundEngine = SoundEngine::create();
    }
    if (!settings.soundfx || !soundEngine) {
        return {};
    }
    return soundEngine->play2D(soundFile(flashlightSoundName), false);
}

SoundHandle playObjectSound(const std::string& soundName, std::shared_ptr<SoundEngine>& soundEngine) {
    if (!settings.soundfx) {
        return {};
    }
    std::cout << "play" << soundName << std::endl;
    // An empty name returns before any engine is created.
    if (soundName.empty()) {
        return {};
    }
    if (!soundEngine) {
        soundEngine = SoundEngine::createShared();
    }
    if (!soundEngine) {
        return {};
    }
    return soundEngine->play2D(soundFile(soundName), false);
}
