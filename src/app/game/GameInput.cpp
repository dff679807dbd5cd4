// The game's side of input: each event the router sends somewhere is carried out here, on the
// flow, the menu, the player or the debug toggles.
#include "app/game/Game.h"

#include "app/debug/DebugCommands.h"
#include "app/game/LiveSettings.h"
#include "app/input/PlayerCommands.h"
#include "app/window/Window.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>

void Game::handleQueuedInput() {
    input.takeAll(takenInput);
    for (const InputEvent& event : takenInput) {
        handleInput(event);
    }
    if (focusLossPending) {
        // Once per loss: a resume asked for while the focus stays away (with the pad) holds.
        focusLossPending = false;
        handle(FlowEvent::FocusLost);
    }
}

InputMode Game::inputMode() const {
    switch (flow) {
        case FlowState::Playing:
            return InputMode::Playing;
        case FlowState::Paused:
            return menu.waitingForKey() ? InputMode::MenuWaitingForKey : InputMode::Menu;
        case FlowState::EndCard:
            return InputMode::EndCard;
        case FlowState::Over:
            break;
    }
    return InputMode::Closed;
}

void Game::handleInput(const InputEvent& event) {
    lastDevice.hear(event);
    const InputRoute route = router.route(event, inputMode());
    switch (route.target) {
        case InputTarget::Nowhere:
            break;
        case InputTarget::Command:
            runCommand(route.command, route.pressed);
            break;
        case InputTarget::MenuKey:
            answerMenu(menu.pressKey(menuLayout(), route.menuKey, route.repeated));
            break;
        case InputTarget::MenuPointerMove:
        case InputTarget::MenuPointerPress:
        case InputTarget::MenuPointerRelease:
        case InputTarget::MenuWheel:
            answerMenuPointer(event, route.target);
            break;
        case InputTarget::EndCard:
            endCard.dismiss();
            break;
        case InputTarget::Focus:
            focused = event.focused;
            focusLossPending = !event.focused;
            break;
    }
}

void Game::runCommand(KeyCommand command, bool pressed) {
    if (runPlayerCommand(command, pressed) || runDebugCommand(command)) {
        return;
    }
    switch (command) {
        case KeyCommand::UseObject:
            useObject();
            break;
        case KeyCommand::ToggleFlashlight:
            toggleFlashlight();
            break;
        case KeyCommand::Quit:
            handle(FlowEvent::QuitKey);
            break;
        case KeyCommand::NextLevel:
            levelSkipRequested = true;
            break;
        case KeyCommand::Pause:
            handle(FlowEvent::PauseKey);
            break;
        case KeyCommand::ToggleFullscreen:
            if (window != nullptr) {
                window->toggleFullscreen();
                // The menu shows the window as it is; the file changes only when the menu's row does.
                settings.fullscreen = window->isFullscreen();
            }
            break;
        case KeyCommand::SaveScreenshot:
            // Taken once the frame is drawn, so it holds everything the player sees.
            screenshotRequested = true;
            break;
        default:
            break;
    }
}

void Game::answerMenu(const MenuOutcome& outcome) {
    // The picture behind the menu is drawn again, so a changed field of view shows at once.
    if (!outcome.changedKeys.empty()) {
        pausedPicture.forget();
    }
    for (const SettingId key : outcome.changedKeys) {
        applySettingChange(key, *window);
    }
    const bool onLevelsPage = flow == FlowState::Paused && menu.page() == MenuPage::Levels;
    if (onLevelsPage && !levelsPageShown) {
        refreshLevelsPage();
    }
    levelsPageShown = onLevelsPage;
    if (outcome.request == MenuRequest::Resume) {
        handle(FlowEvent::Resume);
    } else if (outcome.request == MenuRequest::Quit) {
        handle(FlowEvent::MenuQuit);
    } else if (outcome.request == MenuRequest::StartLevel) {
        levelsPageShown = false;
        playChosenLevel(outcome.setIndex, outcome.levelIndex);
    }
}

void Game::answerMenuPointer(const InputEvent& event, InputTarget target) {
    if (target == InputTarget::MenuPointerRelease) {
        menu.releasePointer();
        return;
    }
    if (window == nullptr) {
        return;
    }
    // The menu is laid out in framebuffer pixels; on HiDPI screens they differ from window units.
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(window->handle, &windowWidth, &windowHeight);
    const FramebufferSize framebuffer = window->framebufferSize();
    const FramebufferPoint at = cursorInFramebuffer(event.x, event.y, windowWidth, windowHeight,
                                                    framebuffer.width, framebuffer.height);
    const MenuLayout layout = menuLayout();
    if (target == InputTarget::MenuPointerMove) {
        answerMenu(menu.movePointer(layout, at.x, at.y));
    } else if (target == InputTarget::MenuPointerPress) {
        answerMenu(menu.pressPointer(layout, at.x, at.y));
    } else {
        answerMenu(menu.scrollWheel(layout, at.x, at.y, event.wheelNotches));
    }
}

MenuLayout Game::menuLayout() const {
    if (window == nullptr) {
        return {};
    }
    const FramebufferSize framebuffer = window->framebufferSize();
    float contentScale = 1.0f;
    glfwGetWindowContentScale(window->handle, &contentScale, nullptr);
    return layoutMenu(menu, framebuffer.width, framebuffer.height, contentScale);
}
