// The values of settings.conf and the reader that fills them; command-line `key=value` arguments
// go through the same reader after the file. `settings` is process-wide: written only at start-up,
// read everywhere else.
#pragma once

#include "core/PlayerActions.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

struct Settings {
    int width = 800;
    int height = 600;
    bool fullscreen = false;
    int framerate = 60;  // refresh rate in Hz; 0 requests none
    bool music = true;
    bool soundfx = true;
    bool debugMode = false;
    bool vsync = false;             // true asks for swap interval 1; false leaves the driver's choice
    float mouseSensitivity = 1.0f;  // factor on the mouse-look rate
    bool invertMouse = false;
    float fieldOfViewDegrees = 50.0f;  // vertical
    int masterVolume = 100;            // percent, 0 to 100, on every sound
    int musicVolume = 100;             // percent, on the ambient track
    int effectsVolume = 100;           // percent, on everything else
    bool pauseOnFocusLoss = true;
    bool showTimer = false;  // the running level time on screen
    std::array<int, playerActionCount> keyBindings = defaultKeyBindings();  // GLFW key codes by action
    float textScale = 1.0f;  // factor on the size of every text in the window
    bool holdToRun = false;  // the run key runs while held instead of switching
    bool captions = false;   // the sounds that matter to play, written at the bottom of the window
    float padLookSpeedDegrees = 120.0f;  // per second, the right stick at full tilt
    bool invertPadLook = false;
    bool ghost = true;  // the ghost of the level's kept play races the player
};

extern Settings settings;

// A float key accepts only values strictly between its bounds.
struct FloatSetting {
    float Settings::*field;
    float above;
    float below;
};

// An integer key that accepts only values from `lowest` to `highest`; any other value, or none,
// leaves it as it was.
struct RangedIntSetting {
    int Settings::*field;
    int lowest;
    int highest;
};

// A float key that accepts only values from `lowest` to `highest`.
struct RangedFloatSetting {
    float Settings::*field;
    float lowest;
    float highest;
};

// A key whose value is a key name (core/KeyNames.h) binding the action; an unknown name or a
// reserved key leaves it as it was.
struct KeyBindingSetting {
    PlayerAction action;
};

// Every key of the file, in the order the usage text lists them. Code names a key by its id, so a
// misspelt key does not compile; the name it has in the file is settingsKey(id).name.
enum class SettingId {
    Width,
    Height,
    Fullscreen,
    Framerate,
    Music,
    Soundfx,
    MasterVolume,
    MusicVolume,
    EffectsVolume,
    DebugMode,
    Vsync,
    MouseSensitivity,
    InvertMouse,
    FieldOfView,
    PauseOnFocusLoss,
    ShowTimer,
    KeyWalkForward,
    KeyWalkBack,
    KeyWalkLeft,
    KeyWalkRight,
    KeyRollTurn,
    KeyUse,
    KeyFlashlight,
    KeyRun,
    KeyNextLevel,
    KeyPause,
    TextScale,
    HoldToRun,
    Captions,
    PadLookSpeed,
    InvertPadLook,
    Ghost
};

constexpr size_t settingIdCount = 32;
static_assert(static_cast<size_t>(SettingId::Ghost) + 1 == settingIdCount, "one count for every key");

// One key of the file: its id, its name, the field it sets and what it means to the player.
struct SettingsKey {
    SettingId id;
    const char* name;
    std::variant<int Settings::*, bool Settings::*, FloatSetting, RangedIntSetting, KeyBindingSetting,
                 RangedFloatSetting>
        field;
    const char* meaning;
};

// Every key, in the order of SettingId, which is the order the usage text lists them.
const std::array<SettingsKey, settingIdCount>& settingsKeys();

// The key of that id.
const SettingsKey& settingsKey(SettingId id);

// The key of that exact name; nullptr when there is none.
const SettingsKey* findSettingsKey(std::string_view name);

// The key that binds the action ("keyUse" for Use).
const SettingsKey& settingsKeyFor(PlayerAction action);

// The key's value in `values` as it would be written in the file ("800", "true", "0.5", "Space"):
// reading it back gives the same value. A binding to a key without a name gives "".
std::string settingValueText(const SettingsKey& key, const Settings& values);

// Reads the settings file at `path` into `settings`: every line applied in order, then the key
// bindings checked as a whole (core/SettingsLines.h), each refused one said on `refusals` as
// "path:line: ...". Returns false, changing nothing, when the file cannot be opened or read: missing,
// unreadable, not a regular file, or a read error part way.
bool loadSettingsFrom(const std::string& path, std::ostream& refusals);

// Applies one line of the file (without its line end) to `target`, by itself: no check of the
// bindings. Returns the key the line set; nullptr when it set none (no '=', an unknown key, or a
// value the key refuses).
const SettingsKey* applySettingsLine(const std::string& line, Settings& target);
