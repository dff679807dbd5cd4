// The game's sounds: the ambient track and door at start-up, the flashlight click, a used object's sound.
// Called from the main thread. Each function is given the engine slot it plays on and may fill; an empty
// slot means no engine yet. The music and soundfx settings decide what plays.
#pragma once

#include "audio/SoundEngine.h"
#include "audio/SoundHandle.h"
#include "audio/SoundLevels.h"
#include "core/Settings.h"

#include <memory>
#include <string>

// The volume settings (percent) as the engines' levels.
SoundLevels soundLevelsFrom(const Settings& values);

// The sound files' names, without folder and ending: what the game plays and scene objects name.
extern const char* const doorSoundName;
extern const char* const flashlightSoundName;

// Creates the game's engine at volume 0.4 and starts the ambient track and the door sound as the
// settings allow; with music and sound effects both off no engine is created. Returns the door sound's
// handle (never heard when it did not start).
SoundHandle startSound(std::unique_ptr<SoundEngine>& soundEngine);

// The engine startSound would create: null with music and sound effects both off, or when none could
// be opened. Opening the device takes a while and touches neither GL nor the console, so the start-up
// runs it on a thread of its own beside the level build; any thread.
std::unique_ptr<SoundEngine> openGameSoundEngine();
// startSound with the engine `opened` by openGameSoundEngine.
SoundHandle startSound(std::unique_ptr<SoundEngine>& soundEngine, std::unique_ptr<SoundEngine> opened);

// Creates the engine if there is none (whatever the settings say) and clicks when sound effects are on.
SoundHandle playFlashlightClick(std::unique_ptr<SoundEngine>& soundEngine);

// Plays "./sounds/<soundName>.ogg" on a scene object's own engine, creating it at first use. Copies of
// the object share the engine; a sound still playing when the last of them is freed plays to its end.
SoundHandle playObjectSound(const std::string& soundName, std::shared_ptr<SoundEngine>& soundEngine);
