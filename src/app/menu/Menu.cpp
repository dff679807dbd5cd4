/*
 * Holds the pause menu's state: the page, the focused item, the first shown row, any key being
 * rebound and a slider being dragged. All edits go into the Settings it was given. Keys, pointer
 * moves, clicks and the wheel come in through pressKey, movePointer, pressPointer and scrollWheel.
 * Each returns a MenuOutcome with a request for the game and the setting ids that call changed.
 * Most of them first call followLayout, so scrolling uses the rows the last layout showed. The
 * Levels page's items are the rows from setLevelRows followed by the page's own items;
 * changedSinceOpened gathers change ids across calls.
 */
#include "app/menu/Menu.h"

#include "core/KeyNames.h"
#include "core/Translation.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Falls back to 0 when the page has no item with that command, so going back then lands on the
// first item.
size_t indexOfCommand(MenuPage page, MenuCommand command) {
    const std::vector<MenuItem>& items = menuItems(page);
    const auto found = std::find_if(items.begin(), items.end(),
                                    [command](const MenuItem& item) { return item.command == command; });
    return found != items.end() ? static_cast<size_t>(found - items.begin()) : 0;
}

// Only the request is set; every other field keeps its default.
MenuOutcome request(MenuRequest asked) {
    MenuOutcome outcome;
    outcome.request = asked;
    return outcome;
}

// A reference into the edited settings, so an assignment through it changes the binding itself.
int& bindingOf(Settings& values, PlayerAction action) {
    return values.keyBindings[static_cast<size_t>(action)];
}

}  // namespace

// levelsItems starts as just the page's own items, until setLevelRows puts rows before them.
Menu::Menu(Settings& editedSettings) : edited(editedSettings), levelsItems(menuItems(MenuPage::Levels)) {}

void Menu::open(MenuPage page) {
    showPage(page, 0);
    // Skips a heading or a broken level at the top, so focus starts on something that can be
    // chosen.
    focus = focusableNear(0, 1);
}

void Menu::setLevelRows(std::vector<LevelsPageRow> rows) {
    // This must be read before the rows are replaced, because canFocus looks the focused item up
    // in levelsRows.
    const bool wasPlayable = currentPage == MenuPage::Levels && canFocus(focus);
    levelsRows = std::move(rows);
    levelsItems.clear();
    for (size_t index = 0; index < levelsRows.size(); ++index) {
        MenuItem item;
        item.kind = MenuItemKind::LevelsRow;
        item.levelsRow = index;
        levelsItems.push_back(item);
    }
    const std::vector<MenuItem>& own = menuItems(MenuPage::Levels);
    levelsItems.insert(levelsItems.end(), own.begin(), own.end());
    if (currentPage == MenuPage::Levels) {
        // Keeps the focus index, clamped to the new last item. If the old focus was not playable,
        // or the kept index no longer is, focus goes to the nearest focusable row below, or above
        // when there is none below. E.g. focus 7 with 5 items becomes 4.
        const size_t kept = std::min(focus, levelsItems.size() - 1);
        focus = wasPlayable && canFocus(kept) ? kept : focusableNear(kept, 1);
        // A slider being dragged is let go, since its index may now name another item.
        heldSlider.reset();
    }
}

MenuOutcome Menu::pressKey(const MenuLayout& layout, int glfwKey, bool repeated) {
    // While a key is awaited, Escape cancels and repeats are dropped, so a held key binds once;
    // any other key goes to bindKey.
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
    followLayout(layout);
    MenuOutcome outcome;
    // Reads the focus as it was on entry; only Left and Right use it, and those leave focus where
    // it is.
    const MenuItem& item = items()[focus];
    const size_t lastItem = items().size() - 1;
    switch (glfwKey) {
        case GLFW_KEY_UP:
            moveFocus(-1);
            break;
        case GLFW_KEY_DOWN:
            moveFocus(1);
            break;
        case GLFW_KEY_PAGE_UP:
            // Moves one window of rows up, clamped at 0 without underflow, then takes the nearest
            // focusable item upward. E.g. focus 12 with 5 rows tries 7.
            focusAndShow(focusableNear(focus > windowRows ? focus - windowRows : 0, -1));
            break;
        case GLFW_KEY_PAGE_DOWN:
            focusAndShow(focusableNear(std::min(focus + windowRows, lastItem), 1));
            break;
        case GLFW_KEY_HOME:
            // Resetting top also brings into view any headings above the first focusable item.
            top = 0;
            focusAndShow(focusableNear(0, 1));
            break;
        case GLFW_KEY_END:
            focusAndShow(focusableNear(lastItem, -1));
            break;
        case GLFW_KEY_LEFT:
        case GLFW_KEY_RIGHT:
            // Sliders step on repeats too, so holding the key keeps sliding; a toggle flips only
            // on the first press, so holding the key doesn't make it flicker.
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
    // A layout made for another page has positions that mean nothing on this one, so the event is
    // dropped.
    if (layout.page != currentPage) {
        return outcome;
    }
    followLayout(layout);
    // During a drag the slider follows the pointer's x along its track even when the pointer
    // leaves the row, and focus does not follow the hover.
    if (heldSlider) {
        const size_t held = *heldSlider;
        setSlider(held, sliderValueAt(items()[held].slider, sliderTrackFraction(layout, held, x)), outcome);
        return outcome;
    }
    const int item = menuItemAt(layout, x, y);
    // Hovering moves focus only onto focusable rows, and never while a key is awaited.
    if (!waitingAction && item >= 0 && canFocus(static_cast<size_t>(item))) {
        focusItem(static_cast<size_t>(item));
    }
    return outcome;
}

MenuOutcome Menu::pressPointer(const MenuLayout& layout, float x, float y) {
    MenuOutcome outcome;
    if (layout.page != currentPage) {
        return outcome;
    }
    // A click while a key is awaited cancels the rebinding instead of binding a mouse button.
    if (waitingAction) {
        waitingAction.reset();
        refused.clear();
        return outcome;
    }
    followLayout(layout);
    const int item = menuItemAt(layout, x, y);
    if (item < 0 || !canFocus(static_cast<size_t>(item))) {
        return outcome;
    }
    focusItem(static_cast<size_t>(item));
    // Any other item activates on the click; a slider starts a drag only when the click lands on
    // its track.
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
    followLayout(layout);
    const int item = menuItemAt(layout, x, y);
    const bool onSlider = item >= 0 && items()[static_cast<size_t>(item)].kind == MenuItemKind::Slider;
    const PixelRect& panel = layout.panel;
    const bool overPanel =
        x >= panel.x && x < panel.x + panel.width && y >= panel.y && y < panel.y + panel.height;
    // The wheel acts only over a slider or over a panel that can scroll; otherwise the notches are
    // not even kept.
    if (!onSlider && !(overPanel && (layout.moreAbove() || layout.moreBelow()))) {
        return outcome;
    }
    if (onSlider) {
        focusItem(static_cast<size_t>(item));
    }
    // Fractional notches add up and trunc keeps the whole part. E.g. 0.4 then 0.7 makes 1.1, which
    // gives one step and leaves 0.1. Going the other way, -1.1 gives -1 and leaves -0.1.
    wheelLeftOver += notches;
    const double whole = std::trunc(wheelLeftOver);
    wheelLeftOver -= whole;
    if (onSlider) {
        stepSlider(static_cast<int>(whole), outcome);
    } else {
        // Positive notches move top towards the first row, hence the negation.
        scrollRows(-static_cast<int>(whole));
    }
    return outcome;
}

void Menu::formatValue(size_t item, char* buffer, size_t bufferSize) const {
    const MenuItem& shown = items()[item];
    // The binding being awaited shows the prompt instead of its current key.
    if (shown.kind == MenuItemKind::KeyBinding && waitingAction == shown.action) {
        std::snprintf(buffer, bufferSize, "%s", translated("Press a key"));
        return;
    }
    if (shown.kind == MenuItemKind::LevelsRow) {
        const LevelsPageRow& row = levelsRows[shown.levelsRow];
        const char* bestTime = row.bestTime.empty() ? translated("no best yet") : row.bestTime.c_str();
        // A broken row's reason wins over any time. A set heading with a time shows it as a best
        // run. Any other row shows its time, or "no best yet" when it has none.
        if (!row.brokenReason.empty()) {
            std::snprintf(buffer, bufferSize, "%s", row.brokenReason.c_str());
        } else if (row.kind == LevelsRowKind::Set && !row.bestTime.empty()) {
            // Translators: a level set's best time for playing all its levels in one run.
            std::snprintf(buffer, bufferSize, translated("best run %s"), row.bestTime.c_str());
        } else {
            std::snprintf(buffer, bufferSize, "%s", bestTime);
        }
        return;
    }
    formatMenuValue(shown, edited, buffer, bufferSize);
}

void Menu::formatPrompt(char* buffer, size_t bufferSize) const {
    // With no room, not even the terminator can be written; otherwise the buffer is at least an
    // empty string.
    if (bufferSize == 0) {
        return;
    }
    buffer[0] = '\0';
    if (waitingAction) {
        // After a refused key the prompt asks for another key, and the reason stays in `refused`.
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
            // Activation leaves a slider alone; it changes through Left and Right, the wheel or a
            // drag.
            break;
        case MenuItemKind::Toggle:
            flipToggle(outcome);
            break;
        case MenuItemKind::KeyBinding:
            // From now on pressKey sends the next key to bindKey for this action.
            waitingAction = item.action;
            refused.clear();
            break;
        case MenuItemKind::LevelsRow:
            return startLevel(levelsRows[item.levelsRow]);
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
                case MenuCommand::OpenLevels:
                    showPage(MenuPage::Levels, 0);
                    // Levels looks for a focusable item because its first rows may be headings or
                    // broken files.
                    focus = focusableNear(0, 1);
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

// From a subpage, goes back to Pause with focus on the button that opened it; from Pause itself,
// asks to resume.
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
        case MenuPage::Levels:
            showPage(MenuPage::Pause, indexOfCommand(MenuPage::Pause, MenuCommand::OpenLevels));
            break;
    }
    return {};
}

MenuOutcome Menu::startLevel(const LevelsPageRow& row) const {
    // Headings and broken levels give an empty outcome.
    if (!row.playable()) {
        return {};
    }
    MenuOutcome outcome = request(MenuRequest::StartLevel);
    // The indices go back exactly as the game put them into the row.
    outcome.setIndex = row.setIndex;
    outcome.levelIndex = row.levelIndex;
    return outcome;
}

// Checks in order: a key without a name, a fixed key, a menu key for Pause, then a key another
// action holds. Each refusal keeps waiting, so the player can press another key.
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
        // The action itself is skipped, so binding it to its own key passes this check and then
        // records nothing.
        if (otherAction != action && bindingOf(edited, otherAction) == glfwKey) {
            refused = filledIn(translated("%1$s is taken by %2$s"), name,
                               translated(playerActionLabel(otherAction)));
            return {};
        }
    }
    waitingAction.reset();
    refused.clear();
    MenuOutcome outcome;
    // Only a real change is written and recorded.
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
        // Only bindings that differ from defaultKeyBindings are recorded, so an empty changedKeys
        // means every key was already at its default.
        if (bindingOf(edited, action) != defaults[index]) {
            bindingOf(edited, action) = defaults[index];
            recordChange(settingsKeyFor(action).id, outcome);
        }
    }
    return outcome;
}

// A page change drops any rebinding, drag and wheel remainder, and shows the page from its top.
void Menu::showPage(MenuPage page, size_t focused) {
    currentPage = page;
    focus = focused;
    top = 0;
    waitingAction.reset();
    refused.clear();
    heldSlider.reset();
    wheelLeftOver = 0.0;
}

void Menu::followLayout(const MenuLayout& layout) {
    // The layout's first shown row and row count are trusted only when it was made for this page
    // with the same item count. Otherwise the whole list counts as one window, so Page Up and Page
    // Down go to the ends.
    if (layout.page == currentPage && layout.itemCount == items().size() && layout.rowsShown() > 0) {
        top = layout.firstShownItem;
        windowRows = layout.rowsShown();
    } else {
        windowRows = items().size();
    }
}

bool Menu::canFocus(size_t item) const {
    const MenuItem& shown = items()[item];
    // Only a Levels row can refuse focus: a heading or a broken level.
    return shown.kind != MenuItemKind::LevelsRow || levelsRows[shown.levelsRow].playable();
}

// Searches from `from` itself in `step`'s direction, then the other way. It returns `from` when
// nothing on the page can take focus. E.g. from 0 with step 1 over a heading and a level gives 1.
size_t Menu::focusableNear(size_t from, int step) const {
    const auto count = static_cast<long>(items().size());
    for (const int direction : {step, -step}) {
        for (auto index = static_cast<long>(from); index >= 0 && index < count; index += direction) {
            if (canFocus(static_cast<size_t>(index))) {
                return static_cast<size_t>(index);
            }
        }
    }
    return from;
}

void Menu::moveFocus(int step) {
    const auto count = static_cast<long>(items().size());
    auto next = static_cast<long>(focus);
    for (long tried = 0; tried < count; ++tried) {
        // The double modulo wraps a negative step: focus 0, step -1 with 6 items gives ((-1 % 6) +
        // 6) % 6 = 5. With nothing focusable, count tries come back round to the start.
        next = ((next + step) % count + count) % count;
        if (canFocus(static_cast<size_t>(next))) {
            break;
        }
    }
    focusAndShow(static_cast<size_t>(next));
}

void Menu::focusAndShow(size_t item) {
    focusItem(item);
    // A heading or greyed rows just above come into sight with the row below them, where they fit.
    size_t shownFrom = item;
    // Walks shownFrom up over the unfocusable rows just above, as long as that block still fits in
    // windowRows.
    while (shownFrom > 0 && !canFocus(shownFrom - 1) && item - (shownFrom - 1) < windowRows) {
        --shownFrom;
    }
    // Scrolls up to show that block, or down just far enough to put the item on the last visible
    // row.
    if (shownFrom < top) {
        top = shownFrom;
    } else if (item >= top + windowRows) {
        top = item + 1 - windowRows;
    }
}

void Menu::scrollRows(int rows) {
    const size_t count = items().size();
    // lowestTop keeps the last window full; going up, top stops at 0 without wrapping.
    const size_t lowestTop = count > windowRows ? count - windowRows : 0;
    top = rows < 0 ? top - std::min(top, static_cast<size_t>(-rows))
                   : std::min(lowestTop, top + static_cast<size_t>(rows));
    // Focus stays where it is while still visible.
    if (focus >= top && focus < top + windowRows) {
        return;
    }
    // Onto the row nearest to where the focus was, within the window.
    const size_t bottom = std::min(count, top + windowRows) - 1;
    const size_t nearest = focus < top ? focusableNear(top, 1) : focusableNear(bottom, -1);
    // When no focusable row is in the window, focus stays where it was, out of sight.
    if (nearest >= top && nearest <= bottom) {
        focusItem(nearest);
    }
}

void Menu::focusItem(size_t item) {
    // A focus change drops the wheel remainder and the drag, so notches meant for one slider can't
    // move another.
    if (item != focus) {
        focus = item;
        wheelLeftOver = 0.0;
        heldSlider.reset();
    }
}

void Menu::stepSlider(int steps, MenuOutcome& outcome) {
    const MenuSlider& slider = items()[focus].slider;
    // Steps from the slider's value in the edited settings, so keys and the wheel continue from
    // the last drag.
    setSlider(focus, steppedSliderValue(slider, sliderValue(slider, edited), steps), outcome);
}

void Menu::setSlider(size_t row, double value, MenuOutcome& outcome) {
    const MenuItem& item = items()[row];
    // Records only when setSliderValue reports that the value changed.
    if (setSliderValue(item.slider, value, edited)) {
        recordChange(*item.setting, outcome);
    }
}

void Menu::flipToggle(MenuOutcome& outcome) {
    const MenuItem& item = items()[focus];
    // Flips the bool through the member pointer in the edited settings and always records the
    // change.
    edited.*item.toggle = !(edited.*item.toggle);
    recordChange(*item.setting, outcome);
}

void Menu::recordChange(SettingId setting, MenuOutcome& outcome) {
    // changedKeys names each id once per outcome, while changedSinceOpened keeps them across
    // calls.
    if (std::find(outcome.changedKeys.begin(), outcome.changedKeys.end(), setting) ==
        outcome.changedKeys.end()) {
        outcome.changedKeys.push_back(setting);
    }
    listChanged(setting);
}

void Menu::relist(const std::vector<SettingId>& keys) {
    // Adds ids to changedSinceOpened only, leaving any outcome alone.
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

MenuLayout layoutMenu(const Menu& menu, int32_t framebufferWidth, int32_t framebufferHeight,
                      float contentScale) {
    // The focus and top passed here are what followLayout reads back on the next input through
    // firstShownItem and rowsShown.
    return layoutMenu(menu.page(), menu.items(), framebufferWidth, framebufferHeight, contentScale,
                      menu.layoutTextScale(), menu.focusedItem(), menu.topItem());
}
