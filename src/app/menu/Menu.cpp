#include "app/menu/Menu.h"

#include "core/KeyNames.h"
#include "core/Translation.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

size_t indexOfCommand(MenuPage page, MenuCommand command) {
    const std::vector<MenuItem>& items = menuItems(page);
    const auto found = std::find_if(items.begin(), items.end(),
                                    [command](const MenuItem& item) { return item.command == command; });
    return found != items.end() ? static_cast<size_t>(found - items.begin()) : 0;
}

MenuOutcome request(MenuRequest asked) {
    MenuOutcome outcome;
    outcome.request = asked;
    return outcome;
}

int& bindingOf(Settings& values, PlayerAction action) {
    return values.keyBindings[static_cast<size_t>(action)];
}

}  // namespace

Menu::Menu(Settings& editedSettings) : edited(editedSettings) {}

void Menu::open() { showPage(MenuPage::Pause, 0); }

MenuOutcome Menu::pressKey(int glfwKey, bool repeated) {
    if (waitingAction) {
        if (repeated) {
            return {};
        }
        if (glfwKey == GLFW_KEY_ESCAPE) {
            waitingAction.reset();
            refused.clear();
            return {};
        }
        return bindKey(glfwKey);
    }
    MenuOutcome outcome;
    const MenuItem& item = items()[focus];
    switch (glfwKey) {
        case GLFW_KEY_UP:
            moveFocus(-1);
            break;
        case GLFW_KEY_DOWN:
            moveFocus(1);
            break;
        case GLFW_KEY_LEFT:
        case GLFW_KEY_RIGHT:
            if (item.kind == MenuItemKind::Slider) {
                stepSlider(glfwKey == GLFW_KEY_RIGHT ? 1 : -1, outcome);
            } else if (item.kind == MenuItemKind::Toggle && !repeated) {
                flipToggle(outcome);
            }
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
        case GLFW_KEY_SPACE:
            if (!repeated) {
                return activate();
            }
            break;
        case GLFW_KEY_ESCAPE:
            if (!repeated) {
                return goBack();
            }
            break;
        default:
            break;
    }
    return outcome;
}

MenuOutcome Menu::movePointer(const MenuLayout& layout, float x, float y) {
    MenuOutcome outcome;
    if (layout.page != currentPage) {
        return outcome;
    }
    if (heldSlider) {
        const size_t held = *heldSlider;
        setSlider(held, sliderValueAt(items()[held].slider, sliderTrackFraction(layout, held, x)), outcome);
        return outcome;
    }
    const int item = menuItemAt(layout, x, y);
    if (!waitingAction && item >= 0) {
        focusItem(static_cast<size_t>(item));
    }
    return outcome;
}

MenuOutcome Menu::pressPointer(const MenuLayout& layout, float x, float y) {
    MenuOutcome outcome;
    if (layout.page != currentPage) {
        return outcome;
    }
    if (waitingAction) {
        waitingAction.reset();
        refused.clear();
        return outcome;
    }
    const int item = menuItemAt(layout, x, y);
    if (item < 0) {
        return outcome;
    }
    focusItem(static_cast<size_t>(item));
    if (items()[focus].kind != MenuItemKind::Slider) {
        return activate();
    }
    if (onSliderTrack(layout, focus, x, y)) {
        heldSlider = focus;
        textScaleWhenHeld = edited.textScale;
        setSlider(focus, sliderValueAt(items()[focus].slider, sliderTrackFraction(layout, focus, x)),
                  outcome);
    }
    return outcome;
}

MenuOutcome Menu::scrollWheel(const MenuLayout& layout, float x, float y, double notches) {
    MenuOutcome outcome;
    if (layout.page != currentPage || waitingAction) {
        return outcome;
    }
    const int item = menuItemAt(layout, x, y);
    if (item < 0 || items()[static_cast<size_t>(item)].kind != MenuItemKind::Slider) {
        return outcome;
    }
    focusItem(static_cast<size_t>(item));
    wheelLeftOver += notches;
    const double whole = std::trunc(wheelLeftOver);
    wheelLeftOver -= whole;
    stepSlider(static_cast<int>(whole), outcome);
    return outcome;
}

void Menu::formatValue(size_t item, char* buffer, size_t bufferSize) const {
    const MenuItem& shown = items()[item];
    if (shown.kind == MenuItemKind::KeyBinding && waitingAction == shown.action) {
        std::snprintf(buffer, bufferSize, "%s", translated("Press a key"));
        return;
    }
    formatMenuValue(shown, edited, buffer, bufferSize);
}

void Menu::formatPrompt(char* buffer, size_t bufferSize) const {
    if (bufferSize == 0) {
        return;
    }
    buffer[0] = '\0';
    if (waitingAction) {
        std::snprintf(buffer, bufferSize,
                      refused.empty() ? translated("Press the key for %s (Escape cancels)")
                                      : translated("Press another key for %s (Escape cancels)"),
                      translated(playerActionLabel(*waitingAction)));
    }
}

MenuOutcome Menu::activate() {
    const MenuItem& item = items()[focus];
    MenuOutcome outcome;
    switch (item.kind) {
        case MenuItemKind::Slider:
            break;
        case MenuItemKind::Toggle:
            flipToggle(outcome);
            break;
        case MenuItemKind::KeyBinding:
            waitingAction = item.action;
            refused.clear();
            break;
        case MenuItemKind::Button:
            switch (item.command) {
                case MenuCommand::None:
                    break;
                case MenuCommand::Resume:
                    return request(MenuRequest::Resume);
                case MenuCommand::Quit:
                    return request(MenuRequest::Quit);
                case MenuCommand::OpenSettings:
                    showPage(MenuPage::Settings, 0);
                    break;
                case MenuCommand::OpenControls:
                    showPage(MenuPage::Controls, 0);
                    break;
                case MenuCommand::OpenAccessibility:
                    showPage(MenuPage::Accessibility, 0);
                    break;
                case MenuCommand::Back:
                    return goBack();
                case MenuCommand::RestoreDefaults:
                    return restoreDefaultKeys();
            }
            break;
    }
    return outcome;
}

MenuOutcome Menu::goBack() {
    switch (currentPage) {
        case MenuPage::Pause:
            return request(MenuRequest::Resume);
        case MenuPage::Settings:
            showPage(MenuPage::Pause, indexOfCommand(MenuPage::Pause, MenuCommand::OpenSettings));
            break;
        case MenuPage::Controls:
            showPage(MenuPage::Pause, indexOfCommand(MenuPage::Pause, MenuCommand::OpenControls));
            break;
        case MenuPage::Accessibility:
            showPage(MenuPage::Pause, indexOfCommand(MenuPage::Pause, MenuCommand::OpenAccessibility));
            break;
    }
    return {};
}

MenuOutcome Menu::bindKey(int glfwKey) {
    const char* name = keyName(glfwKey);
    if (name == nullptr) {
        refused = translated("That key cannot be bound");
        return {};
    }
    if (isReservedKey(glfwKey)) {
        refused = filledIn(translated("%s is fixed"), name);
        return {};
    }
    const PlayerAction action = *waitingAction;
    // The pause key resumes from the menu, so on a menu key it would take that key from the menu.
    if (action == PlayerAction::Pause && isMenuKey(glfwKey)) {
        refused = filledIn(translated("%s is a menu key"), name);
        return {};
    }
    for (size_t other = 0; other < playerActionCount; ++other) {
        const auto otherAction = static_cast<PlayerAction>(other);
        if (otherAction != action && bindingOf(edited, otherAction) == glfwKey) {
            refused = filledIn(translated("%1$s is taken by %2$s"), name,
                               translated(playerActionLabel(otherAction)));
            return {};
        }
    }
    waitingAction.reset();
    refused.clear();
    MenuOutcome outcome;
    if (bindingOf(edited, action) != glfwKey) {
        bindingOf(edited, action) = glfwKey;
        recordChange(settingsKeyFor(action).id, outcome);
    }
    return outcome;
}

MenuOutcome Menu::restoreDefaultKeys() {
    MenuOutcome outcome;
    const std::array<int, playerActionCount> defaults = defaultKeyBindings();
    for (size_t index = 0; index < playerActionCount; ++index) {
        const auto action = static_cast<PlayerAction>(index);
        if (bindingOf(edited, action) != defaults[index]) {
            bindingOf(edited, action) = defaults[index];
            recordChange(settingsKeyFor(action).id, outcome);
        }
    }
    return outcome;
}

void Menu::showPage(MenuPage page, size_t focused) {
    currentPage = page;
    focus = focused;
    waitingAction.reset();
    refused.clear();
    heldSlider.reset();
    wheelLeftOver = 0.0;
}

void Menu::moveFocus(int rows) {
    const auto count = static_cast<int>(items().size());
    focusItem(static_cast<size_t>(((static_cast<int>(focus) + rows) % count + count) % count));
}

void Menu::focusItem(size_t item) {
    if (item != focus) {
        focus = item;
        wheelLeftOver = 0.0;
        heldSlider.reset();
    }
}

void Menu::stepSlider(int steps, MenuOutcome& outcome) {
    const MenuSlider& slider = items()[focus].slider;
    setSlider(focus, steppedSliderValue(slider, sliderValue(slider, edited), steps), outcome);
}

void Menu::setSlider(size_t row, double value, MenuOutcome& outcome) {
    const MenuItem& item = items()[row];
    if (setSliderValue(item.slider, value, edited)) {
        recordChange(*item.setting, outcome);
    }
}

void Menu::flipToggle(MenuOutcome& outcome) {
    const MenuItem& item = items()[focus];
    edited.*item.toggle = !(edited.*item.toggle);
    recordChange(*item.setting, outcome);
}

void Menu::recordChange(SettingId setting, MenuOutcome& outcome) {
    if (std::find(outcome.changedKeys.begin(), outcome.changedKeys.end(), setting) ==
        outcome.changedKeys.end()) {
        outcome.changedKeys.push_back(setting);
    }
    listChanged(setting);
}

void Menu::relist(const std::vector<SettingId>& keys) {
    for (const SettingId key : keys) {
        listChanged(key);
    }
}

void Menu::listChanged(SettingId setting) {
    if (std::find(changedSinceOpened.begin(), changedSinceOpened.end(), setting) ==
        changedSinceOpened.end()) {
        changedSinceOpened.push_back(setting);
    }
}
