// The menu's pages and their items, without GL or state: what each item is, which setting it edits
// and how a slider steps through its range. Plain data built once; any thread may read it.
#pragma once

#include "core/PlayerActions.h"
#include "core/Settings.h"

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

enum class MenuPage { Pause, Settings, Controls, Accessibility };

enum class MenuItemKind {
    Button,      // carries out its command
    Slider,      // a number within a range
    Toggle,      // On or Off
    KeyBinding,  // the key of a player action; activated, it waits for the next key
};

enum class MenuCommand {
    None,
    Resume,
    OpenSettings,
    OpenControls,
    OpenAccessibility,
    Quit,
    Back,
    RestoreDefaults
};

// The most items a page has: the Settings page, whose fourteen outnumber the Controls page's row per
// action, Restore defaults and Back.
constexpr size_t menuItemsAtMost = 14;

// A number of the settings from `minimum` to `maximum` on a grid of `step`, shown with `decimals`
// figures after the point and `unit` after the number. `field` is the one its row's key sets.
struct MenuSlider {
    std::variant<int Settings::*, float Settings::*> field;
    double minimum = 0.0;
    double maximum = 1.0;
    double step = 1.0;
    int decimals = 0;
    const char* unit = "";
};

struct MenuItem {
    MenuItemKind kind = MenuItemKind::Button;
    const char* label = "";                           // English; translated where it is drawn
    std::optional<SettingId> setting;                 // the key a slider, toggle or key binding edits
    MenuCommand command = MenuCommand::None;          // Button
    MenuSlider slider;                                // Slider
    bool Settings::*toggle = nullptr;                 // Toggle
    PlayerAction action = PlayerAction::WalkForward;  // KeyBinding
};

// The items of a page, top to bottom.
const std::vector<MenuItem>& menuItems(MenuPage page);
// The page's heading in the player's language: "Paused", "Settings", "Controls", "Accessibility".
const char* menuPageTitle(MenuPage page);

double sliderValue(const MenuSlider& slider, const Settings& values);
// Writes `value` into the slider's field (rounded for an integer); true when the field changed.
bool setSliderValue(const MenuSlider& slider, double value, Settings& values);

// The grid value `steps` steps up (negative: down) from `value`, kept within the range. A value off
// the grid goes to the next grid value that way first. Never moves against the direction asked: a
// value beyond the range stays where it is when stepped further out.
double steppedSliderValue(const MenuSlider& slider, double value, int steps);
// The grid value nearest to `fraction` of the way along the range (0 the minimum, 1 the maximum;
// beyond them clamped).
double sliderValueAt(const MenuSlider& slider, double fraction);
// Where `value` sits along the range, 0 to 1.
double sliderFraction(const MenuSlider& slider, double value);

// What an item shows beside its label, into `buffer`: a slider's number ("75", "1.5", "50°"),
// "On" or "Off", a key's name ("Space"; "?" for a key without one); empty for a button.
void formatMenuValue(const MenuItem& item, const Settings& values, char* buffer, size_t bufferSize);
