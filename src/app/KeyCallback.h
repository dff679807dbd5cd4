// The GLFW key and focus callbacks: the game's whole key table, and pausing when the window loses
// the focus. Installed on the window at start-up and run inside the event poll, so their effects are
// seen by the next frame. Main thread only.
#pragma once

struct GLFWwindow;

// What a key event asks for; `keyCommand` is the table, `runKeyCommand` carries it out.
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
// bits (GLFW_MOD_*), with the player's actions where `settings.keyBindings` puts them.
KeyCommand keyCommand(int key, int action, int modifiers = 0);

// Carries out a command; `pressed` tells a walking key's press from its release.
void runKeyCommand(KeyCommand command, bool pressed);

// Scan code and window are not used: the game has one window. Playing, a key runs its command;
// paused, the pause key resumes and every other key goes to the pause menu; while an end card
// shows, a press ends it.
void keyCallback(GLFWwindow* window, int key, int scanCode, int action, int modifiers);

// Records whether the window has the focus; the next frame pauses a game whose window lost it.
void focusCallback(GLFWwindow* window, int focused);

// Page Up and Page Down on `ambientFloor`, in single precision: up stops at 1, and any result
// below 0.1 on the way down becomes -0.1.
void raiseAmbientFloor();
void lowerAmbientFloor();
