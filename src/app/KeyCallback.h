// The GLFW key callback: the game's whole key table. Installed on the window at start-up and run
// inside glfwPollEvents, so its effects are seen by the next frame. Main thread only.
#pragma once

struct GLFWwindow;

// What a key event asks for; `keyCommand` is the table, `runKeyCommand` carries it out.
enum class KeyCommand {
    Ignore,
    UseObject,             // Space
    TogglePhysicsDebug,    // 1
    PrintCamera,           // 2
    ToggleRun,             // 3
    WalkForward,           // W, press and release
    WalkBackward,          // S, press and release
    WalkRight,             // D, press and release
    WalkLeft,              // A, press and release
    ToggleFlashlight,      // F
    Quit,                  // Escape, on press, release and repeat
    NextLevel,             // Enter without Alt
    ToggleFullscreen,      // Alt+Enter
    StartTurn,             // Tab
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
};

// The command for a GLFW key code, action (GLFW_PRESS, GLFW_RELEASE or GLFW_REPEAT) and modifier
// bits (GLFW_MOD_*).
KeyCommand keyCommand(int key, int action, int modifiers = 0);

// Carries out a command; `pressed` tells a walking key's press from its release.
void runKeyCommand(KeyCommand command, bool pressed);

// Scan code and window are not used: the game has one window.
void keyCallback(GLFWwindow* window, int key, int scanCode, int action, int modifiers);

// Page Up and Page Down on `ambientFloor`, in single precision: up stops at 1, and any result
// below 0.1 on the way down becomes -0.1.
void raiseAmbientFloor();
void lowerAmbientFloor();
