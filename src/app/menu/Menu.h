// The pause menu's state and input, without GL: the page shown, the focused item, the first row
// shown of a page longer than the window, a Controls row waiting for its key, the Levels page's rows
// as the game gave them, and what each key, pointer move, click and wheel turn does. It edits the
// settings it is given at once and reports the keys it changed, so the game can apply each change
// at once and save them when the menu closes. Owned by the game; main thread only.
#pragma once

#include "app/menu/LevelsPageRow.h"
#include "app/menu/MenuItems.h"
#include "app/menu/MenuLayout.h"
#include "core/Settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class MenuRequest {
    None,
    Resume,      // close the menu and play on
    Quit,        // end the game
    StartLevel,  // play the level of the outcome's setIndex and levelIndex
};

// What one input did.
struct MenuOutcome {
    MenuRequest request = MenuRequest::None;
    std::vector<SettingId> changedKeys;  // settings keys whose values changed
    // StartLevel: the indices of the Levels row activated, as the game gave them.
    size_t setIndex = 0;
    size_t levelIndex = 0;
};

class Menu {
public:
    // Edits `edited`, which must outlive the menu.
    explicit Menu(Settings& edited);

    // Shows `page` (the Pause page unless told) with its first row that can be activated focused.
    // Changes not yet written stay listed.
    void open(MenuPage page = MenuPage::Pause);
    // The changed keys were written: none is listed any more.
    void forgetChanges() { changedSinceOpened.clear(); }
    // Keys taken by a save that did not reach the file: listed again, each once, after those listed.
    void relist(const std::vector<SettingId>& keys);

    // The Levels page's rows, top to bottom; call again whenever they change. Shown on that page
    // above its Back; the focus stays on the row it was on where that row can still be played.
    void setLevelRows(std::vector<LevelsPageRow> rows);
    const std::vector<LevelsPageRow>& levelRows() const { return levelsRows; }

    const Settings& values() const { return edited; }
    MenuPage page() const { return currentPage; }
    const std::vector<MenuItem>& items() const {
        return currentPage == MenuPage::Levels ? levelsItems : menuItems(currentPage);
    }
    size_t focusedItem() const { return focus; }
    // The first row to show: the layout moves it as little as needed to show the focused one.
    size_t topItem() const { return top; }
    // The action whose Controls row waits for a key.
    std::optional<PlayerAction> waitingForKey() const { return waitingAction; }
    // Why the last key was not bound ("F5 is fixed", "Space is taken by Use"); empty when none.
    const std::string& refusal() const { return refused; }
    // Every key changed and not yet written, each once, in the order first changed.
    const std::vector<SettingId>& changedKeys() const { return changedSinceOpened; }
    // The text size to lay the menu out at: the edited one, except that while a slider is held the
    // size it had when taken stays, so the track keeps still under the pointer dragging it.
    float layoutTextScale() const { return heldSlider ? textScaleWhenHeld : edited.textScale; }

    // A key pressed, or repeated while held (GLFW key codes), with the page as laid out now (its
    // window of rows; another page's layout is taken as one showing every row). While a row waits
    // for a key, the next press (not a repeat) is that key; otherwise Up and Down move the focus,
    // Page Up and Page Down by a windowful, Home and End to the first and last row, Left and Right
    // change a slider or toggle, Enter or Space activates, Escape goes back a page and from the
    // Pause page resumes. The focus passes over rows that cannot be activated (Levels headings and
    // greyed rows), and the rows shown follow it.
    MenuOutcome pressKey(const MenuLayout& layout, int glfwKey, bool repeated);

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
    // The wheel over a slider steps it, a step a notch, up raising it. Elsewhere over the panel of a
    // page longer than its window it scrolls the rows, a row a notch, up towards the first; a focus
    // scrolled out of the window moves to the nearest row in it that can be activated.
    MenuOutcome scrollWheel(const MenuLayout& layout, float x, float y, double notches);

    // The item's value as shown beside its label; a row waiting for its key says so; a Levels row
    // shows its best time, "no best yet" without one, or why it cannot be played.
    void formatValue(size_t item, char* buffer, size_t bufferSize) const;
    // What the waiting row wants, shown below the refusal; empty when no row waits.
    void formatPrompt(char* buffer, size_t bufferSize) const;

private:
    MenuOutcome activate();
    MenuOutcome startLevel(const LevelsPageRow& row) const;
    MenuOutcome goBack();
    MenuOutcome bindKey(int glfwKey);
    MenuOutcome restoreDefaultKeys();
    void showPage(MenuPage page, size_t focused);
    // Takes the layout's window when it is this page's.
    void followLayout(const MenuLayout& layout);
    bool canFocus(size_t item) const;
    // The first item from `from` on that can be focused, towards `step` (+1 or -1) and then the
    // other way; `from` itself when there is none.
    size_t focusableNear(size_t from, int step) const;
    // Up or Down: the next item that can be focused, wrapping round the page.
    void moveFocus(int step);
    // Moves the focus and the rows shown so it and the rows passed over just above it show.
    void focusAndShow(size_t item);
    void scrollRows(int rows);
    void focusItem(size_t item);
    void stepSlider(int steps, MenuOutcome& outcome);
    void setSlider(size_t row, double value, MenuOutcome& outcome);
    void flipToggle(MenuOutcome& outcome);
    void recordChange(SettingId setting, MenuOutcome& outcome);
    void listChanged(SettingId setting);

    Settings& edited;
    MenuPage currentPage = MenuPage::Pause;
    size_t focus = 0;
    size_t top = 0;
    size_t windowRows = 1;  // rows the last layout of this page showed
    std::vector<LevelsPageRow> levelsRows;
    std::vector<MenuItem> levelsItems;  // a row per levelsRows, then the page's own
    std::optional<PlayerAction> waitingAction;
    std::string refused;
    std::optional<size_t> heldSlider;
    float textScaleWhenHeld = 1.0f;
    double wheelLeftOver = 0.0;  // a part of a notch from a smooth wheel or touchpad
    std::vector<SettingId> changedSinceOpened;
};

// The page shown laid out as the menu stands: its items, text size, focus and first row.
MenuLayout layoutMenu(const Menu& menu, int32_t framebufferWidth, int32_t framebufferHeight,
                      float contentScale);
