/*
 * Sends each debug KeyCommand to the function that carries it out, and steps the ambient
 * brightness floor up or down by 0.1. runDebugCommand reports whether the command was a debug one,
 * so the caller can pass every other command on.
 */
#include "app/debug/DebugCommands.h"

#include "app/debug/DebugToggles.h"
#include "camera/CameraList.h"
#include "render/Material.h"
#include "render/OpenGLDebugDrawer.h"

bool runDebugCommand(KeyCommand command) {
    // Every listed case returns true after acting; any command not listed falls to `default`,
    // which returns false.
    switch (command) {
        case KeyCommand::TogglePhysicsDebug:
            toggleDebugMode();
            return true;
        case KeyCommand::PrintCamera:
            printCamera();
            return true;
        case KeyCommand::RaiseAmbientFloor:
            raiseAmbientFloor();
            return true;
        case KeyCommand::LowerAmbientFloor:
            lowerAmbientFloor();
            return true;
        case KeyCommand::ToggleHelp:
            toggleHelp();
            return true;
        case KeyCommand::ToggleFrameTime:
            toggleFrameTime();
            return true;
        case KeyCommand::ToggleWireframe:
            toggleWireframe();
            return true;
        case KeyCommand::ToggleTextureFilter:
            toggleTextureFilter();
            return true;
        case KeyCommand::CycleMipmapMode:
            cycleMipmapMode();
            return true;
        case KeyCommand::SwitchCamera:
            switchCamera();
            return true;
        case KeyCommand::ToggleDrawnObjects:
            toggleDrawnObjectsOutput();
            return true;
        case KeyCommand::ToggleFrustumCulling:
            toggleFrustumCulling();
            return true;
        case KeyCommand::ToggleTransparency:
            toggleTransparency();
            return true;
        default:
            return false;
    }
}

void raiseAmbientFloor() {
    // The sum is stored first and capped afterwards: 0.95 becomes 1.05 and is then set to 1.0.
    const float raised = ambientFloor + 0.1f;
    ambientFloor = raised;
    if (raised > 1.0f) {
        ambientFloor = 1.0f;
    }
}

void lowerAmbientFloor() {
    const float lowered = ambientFloor - 0.1f;
    ambientFloor = lowered;
    if (lowered < 0.1f) {
        ambientFloor = -0.1f;
    }
}
