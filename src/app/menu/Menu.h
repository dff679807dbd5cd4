// The pause menu's state and input, without GL: the page shown, the focused item, a Controls row
// waiting for its key, and what each key, pointer move, click and wheel turn does. It edits the
// settings it is given at once and reports the keys it changed, so the game can apply each change
// at once and save them when the menu closes. Owned by the game; main thread only.
#pragma once

#include "app/menu/MenuItems.h"
#include "app/menu/MenuLayout.h"
#include "core/Settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class MenuRequest {
    None,
    Resume,  // close the menu and play on
    Quit,    // end the game
};

// What one input did.
struct MenuOutcome {
    MenuRequest request = MenuRequest::None;
    std::vector<SettingId> changedKeys;  // settings keys whose values changed
};

class Menu {
public:
    // Edits `edited`, which must outlive the menu.
    explicit Menu(Settings& edited);

    // Shows the Pause page with Resume focused. Changes not yet written stay listed.
    void open();
    // The changed keys were written: none is listed any more.
    void forgetChanges() { changedSinceOpened.clear(); }
    // Keys taken by a save that did not reach the file: listed again, each once, after those listed.
    void relist(const std::vector<SettingId>& keys);

    const Settings& values() const { return edited; }
    MenuPage page() const { return currentPage; }
    const std::vector<MenuItem>& items() const { return menuItems(currentPage); }
    size_t focusedItem() const { return focus; }
    // The action whose Controls row waits for a key.
    std::optional<PlayerAction> waitingForKey() const { return waitingAction; }
    // Why the last key was not bound ("F5 is fixed", "Space is taken by Use"); empty when none.
    const std::string& refusal() const { return refused; }
    // Every key changed and not yet written, each once, in the order first changed.
    const std::vector<SettingId>& changedKeys() const { return changedSinceOpened; }
    // The text size to lay the menu out at: the edited one, except that while a slider is held the
    // size it had when taken stays, so the track keeps still under the pointer dragging it.
    float layoutTextScale() const { return heldSlider ? textScaleWhenHeld : edited.textScale; }

    // A key pressed, or repeated while held (GLFW key codes). While a row waits for a key, the next
    // press (not a repeat) is that key; otherwise Up and Down move the focus, Left and Right change a
    // slider or toggle, Enter or Space activates, Escape goes back a page and from the Pause page
    // resumes.
    MenuOutcome pressKey(int glfwKey, bool repeated);

    // The pointer in framebuffer pixels, read against the layout of the page shown (an input against
    // another page's layout is ignored). Hover focuses; while a slider is held it follows the
    // pointer, and only that slider's row changes.
    MenuOutcome movePointer(const MenuLayout& layout, float x, float y);
    // The primary button: activates the item under the pointer, or sets a slider's value where its
    // track is clicked and holds the slider until released. A click while a row waits for a key
    // cancels the wait.
    MenuOutcome pressPointer(const MenuLayout& layout, float x, float y);
    // Lets go of a held slider; moving the focus, changing the page or closing the menu does too.
    void releasePointer() { heldSlider.reset(); }
    // The wheel over a slider steps it, a step a notch, up raising it.
    MenuOutcome scrollWheel(const MenuLayout& layout, float x, float y, double notches);

    // The item's value as shown beside its label; a row waiting for its key says so.
    void formatValue(size_t item, char* buffer, size_t bufferSize) const;
    // What the waiting row wants, shown below the refusal; empty when no row waits.
    void formatPrompt(char* buffer, size_t bufferSize) const;

private:
    MenuOutcome activate();
    MenuOutcome goBack();
    MenuOutcome bindKey(int glfwKey);
    MenuOutcome restoreDefaultKeys();
    void showPage(MenuPage page, size_t focused);
    void moveFocus(int rows);
    void focusItem(size_t item);
    void stepSlider(int steps, MenuOutcome& outcome);
    void setSlider(size_t row, double value, MenuOutcome& outcome);
    void flipToggle(MenuOutcome& outcome);
    void recordChange(SettingId setting, MenuOutcome& outcome);
    void listChanged(SettingId setting);

    Settings& edited;
    MenuPage currentPage = MenuPage::Pause;
    size_t focus = 0;
    std::optional<PlayerAction> waitingAction;
    std::string refused;
    std::optional<size_t> heldSlider;
    float textScaleWhenHeld = 1.0f;
    double wheelLeftOver = 0.0;  // a part of a notch from a smooth wheel or touchpad
    std::vector<SettingId> changedSinceOpened;
};
