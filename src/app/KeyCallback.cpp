#include "app/KeyCallback.h"

#include "app/DebugToggles.h"
#include "app/Game.h"
#include "app/MovementActions.h"
#include "app/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "render/Material.h"
#include "render/OpenGLDebugDrawer.h"
#include "scenephysics/UseRay.h"

#include <GLFW/glfw3.h>

namespace {

KeyCommand walkingCommand(int key) {
    switch (key) {
        case GLFW_KEY_W:
            return KeyCommand::WalkForward;
        case GLFW_KEY_S:
            return KeyCommand::WalkBackward;
        case GLFW_KEY_D:
            return KeyCommand::WalkRight;
        case GLFW_KEY_A:
            return KeyCommand::WalkLeft;
        default:
            return KeyCommand::Ignore;
    }
}

KeyCommand pressCommand(int key) {
    switch (key) {
        case GLFW_KEY_SPACE:
            return KeyCommand::UseObject;
        case GLFW_KEY_1:
            return KeyCommand::TogglePhysicsDebug;
        case GLFW_KEY_2:
            return KeyCommand::PrintCamera;
        case GLFW_KEY_3:
            return KeyCommand::ToggleRun;
        case GLFW_KEY_F:
            return KeyCommand::ToggleFlashlight;
        case GLFW_KEY_ENTER:
            return KeyCommand::NextLevel;
        case GLFW_KEY_P:
        case GLFW_KEY_PAUSE:
            return KeyCommand::Pause;
        case GLFW_KEY_TAB:
            return KeyCommand::StartTurn;
        case GLFW_KEY_PAGE_UP:
            return KeyCommand::RaiseAmbientFloor;
        case GLFW_KEY_PAGE_DOWN:
            return KeyCommand::LowerAmbientFloor;
        case GLFW_KEY_F1:
            return KeyCommand::ToggleHelp;
        case GLFW_KEY_F2:
            return KeyCommand::ToggleFrameTime;
        case GLFW_KEY_F3:
            return KeyCommand::ToggleWireframe;
        case GLFW_KEY_F4:
            return KeyCommand::ToggleTextureFilter;
        case GLFW_KEY_F5:
            return KeyCommand::CycleMipmapMode;
        case GLFW_KEY_F6:
            return KeyCommand::SwitchCamera;
        case GLFW_KEY_F7:
            return KeyCommand::ToggleDrawnObjects;
        case GLFW_KEY_F8:
            return KeyCommand::ToggleFrustumCulling;
        case GLFW_KEY_F9:
            return KeyCommand::ToggleTransparency;
        default:
            return walkingCommand(key);
    }
}

void walk(WalkDirection direction, bool pressed) { walkKey(currentCameraRef(), direction, pressed); }

}  // namespace

KeyCommand keyCommand(int key, int action, int modifiers) {
    if (key == GLFW_KEY_ESCAPE) {
        return KeyCommand::Quit;
    }
    // Alt+Enter is the desktop's full-screen key, so Enter with Alt held must not skip the level.
    if (key == GLFW_KEY_ENTER && (modifiers & GLFW_MOD_ALT) != 0) {
        return action == GLFW_PRESS ? KeyCommand::ToggleFullscreen : KeyCommand::Ignore;
    }
    switch (action) {
        case GLFW_PRESS:
            return pressCommand(key);
        case GLFW_RELEASE:
            return walkingCommand(key);
        default:
            return KeyCommand::Ignore;
    }
}

void runKeyCommand(KeyCommand command, bool pressed) {
    switch (command) {
        case KeyCommand::Ignore:
            break;
        case KeyCommand::UseObject:
            BulletPhysics::useObject();
            break;
        case KeyCommand::TogglePhysicsDebug:
            toggleDebugMode();
            break;
        case KeyCommand::PrintCamera:
            printCamera();
            break;
        case KeyCommand::ToggleRun:
            currentCameraRef().run = !currentCameraRef().run;
            break;
        case KeyCommand::WalkForward:
            walk(WalkDirection::Forward, pressed);
            break;
        case KeyCommand::WalkBackward:
            walk(WalkDirection::Backward, pressed);
            break;
        case KeyCommand::WalkRight:
            walk(WalkDirection::Right, pressed);
            break;
        case KeyCommand::WalkLeft:
            walk(WalkDirection::Left, pressed);
            break;
        case KeyCommand::ToggleFlashlight:
            game->toggleFlashlight();
            break;
        case KeyCommand::Quit:
            game->handle(FlowEvent::QuitKey);
            break;
        case KeyCommand::NextLevel:
            frameState.nextLevelRequested = true;
            break;
        case KeyCommand::Pause:
            game->handle(FlowEvent::PauseKey);
            break;
        case KeyCommand::ToggleFullscreen:
            game->window->toggleFullscreen();
            break;
        case KeyCommand::StartTurn:
            currentCameraRef().startTurn();
            break;
        case KeyCommand::RaiseAmbientFloor:
            raiseAmbientFloor();
            break;
        case KeyCommand::LowerAmbientFloor:
            lowerAmbientFloor();
            break;
        case KeyCommand::ToggleHelp:
            toggleHelp();
            break;
        case KeyCommand::ToggleFrameTime:
            toggleFrameTime();
            break;
        case KeyCommand::ToggleWireframe:
            toggleWireframe();
            break;
        case KeyCommand::ToggleTextureFilter:
            toggleTextureFilter();
            break;
        case KeyCommand::CycleMipmapMode:
            cycleMipmapMode();
            break;
        case KeyCommand::SwitchCamera:
            switchCamera();
            break;
        case KeyCommand::ToggleDrawnObjects:
            toggleDrawnObjectsOutput();
            break;
        case KeyCommand::ToggleFrustumCulling:
            toggleFrustumCulling();
            break;
        case KeyCommand::ToggleTransparency:
            toggleTransparency();
            break;
    }
}

void keyCallback(GLFWwindow*, int key, int, int action, int modifiers) {
    // Without a game (tests of the key table alone) keys act as in play.
    switch (game != nullptr ? game->flow : FlowState::Playing) {
        case FlowState::Playing:
            runKeyCommand(keyCommand(key, action, modifiers), action == GLFW_PRESS);
            break;
        case FlowState::Paused:
            if (action == GLFW_PRESS &&
                (key == GLFW_KEY_ESCAPE || keyCommand(key, action) == KeyCommand::Pause)) {
                game->handle(FlowEvent::Resume);
            }
            break;
        case FlowState::EndCard:
            if (action == GLFW_PRESS) {
                game->endCard.dismiss();
            }
            break;
        case FlowState::Over:
            break;
    }
}

void focusCallback(GLFWwindow*, int focused) {
    if (game != nullptr) {
        game->focused = focused == GLFW_TRUE;
    }
}

void raiseAmbientFloor() {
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
