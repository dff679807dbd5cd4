// The key command table: what a key means while playing, from the fixed keys and the player's
// bindings. A pure function of its arguments; the input router asks it, the game carries out the
// command. Any thread may call it.
#pragma once

#include "core/Settings.h"

// What a key or pad button asks for while playing.
enum class KeyCommand {
    Ignore,
    // The player's actions, on the keys the settings bind them to (defaults in brackets).
    UseObject,         // Use (Space)
    ToggleRun,         // Run (3)
    HoldRun,           // Run (3) with holdToRun: press and release
    WalkForward,       // Walk forward (W), press and release
    WalkBackward,      // Walk back (S), press and release
    WalkRight,         // Walk right (D), press and release
    WalkLeft,          // Walk left (A), press and release
    ToggleFlashlight,  // Flashlight (F)
    NextLevel,         // Next level (Enter; with Alt held it is full screen)
    StartTurn,         // Roll turn (Tab)
    Pause,             // Pause (P), and always the Pause key
    // Fixed keys.
    TogglePhysicsDebug,    // 1
    PrintCamera,           // 2
    Quit,                  // Escape, on press, release and repeat
    ToggleFullscreen,      // Alt+Enter
    RaiseAmbientFloor,     // Page Up
    LowerAmbientFloor,     // Page Down
    ToggleHelp,            // F1
    ToggleFrameTime,       // F2
    ToggleWireframe,       // F3
    ToggleTextureFilter,   // F4
    CycleMipmapMode,       // F5
    SwitchCamera,          // F6
    ToggleDrawnObjects,    // F7
    ToggleFrustumCulling,  // F8
    ToggleTransparency,    // F9
    SaveScreenshot,        // F12
};

// The command for a GLFW key code, action (GLFW_PRESS, GLFW_RELEASE or GLFW_REPEAT) and modifier
// bits (GLFW_MOD_*), with the player's actions where `values.keyBindings` puts them.
KeyCommand keyCommand(int key, int action, int modifiers = 0, const Settings& values = settings);
