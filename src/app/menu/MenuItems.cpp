/*
 * Builds each menu page's item list once, binding every slider and toggle to the Settings field
 * its settings key names, and holds the slider arithmetic the menu and the drawer share. A slider
 * is read and written through the member pointer in its MenuSlider, with whole-number fields
 * rounded on the way in. Stepping moves along the grid counted from the minimum in step units, a
 * pointer fraction snaps to the nearest grid point, and sliderFraction maps a value back to a
 * track position for drawing. formatMenuValue turns an item's current value into the text shown
 * beside its label.
 */
#include "app/menu/MenuItems.h"

#include "core/KeyNames.h"
#include "core/Translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Grid positions closer than this to a whole step count as on it, so 1.1 stepped down lands on
// 1.0 and not on 0.9 for the want of a rounding error.
constexpr double onGridTolerance = 1e-6;

// Only the label and command are set; every other member keeps MenuItem's defaults.
MenuItem button(const char* label, MenuCommand command) {
    MenuItem item;
    item.label = label;
    item.command = command;
    return item;
}

// The number field the settings file's key sets, so a row cannot edit one field and save another.
struct NumberField {
    // Each number key type gives up its field, and the two kinds of key that hold no number throw,
    // so a slider on one fails as soon as the page lists are first built.
    std::variant<int Settings::*, float Settings::*> operator()(int Settings::*field) const { return field; }
    std::variant<int Settings::*, float Settings::*> operator()(const RangedIntSetting& key) const {
        return key.field;
    }
    std::variant<int Settings::*, float Settings::*> operator()(const FloatSetting& key) const {
        return key.field;
    }
    std::variant<int Settings::*, float Settings::*> operator()(const RangedFloatSetting& key) const {
        return key.field;
    }
    // No slider edits a switch or a key; the menu tests build every page.
    std::variant<int Settings::*, float Settings::*> operator()(bool Settings::*) const {
        throw std::logic_error("a slider on a switch");
    }
    std::variant<int Settings::*, float Settings::*> operator()(const KeyBindingSetting&) const {
        throw std::logic_error("a slider on a key binding");
    }
};

// `range` without its field: the key's own is taken.
MenuItem slider(const char* label, SettingId setting, MenuSlider range) {
    // The field written here replaces whatever the range held, so the slider edits exactly the
    // field its key saves.
    range.field = std::visit(NumberField{}, settingsKey(setting).field);
    MenuItem item;
    item.kind = MenuItemKind::Slider;
    item.label = label;
    item.setting = setting;
    item.slider = range;
    return item;
}

MenuItem toggle(const char* label, SettingId setting) {
    MenuItem item;
    item.kind = MenuItemKind::Toggle;
    item.label = label;
    item.setting = setting;
    // std::get throws std::bad_variant_access if the key's field is not a switch, during the same
    // first build of the pages.
    item.toggle = std::get<bool Settings::*>(settingsKey(setting).field);
    return item;
}

MenuItem volume(const char* label, SettingId setting) {
    // Every volume runs from 0 to 100 in steps of 5, shown with no decimals and no unit.
    return slider(label, setting, {{}, 0.0, 100.0, 5.0, 0, ""});
}

std::vector<MenuItem> controlsItems() {
    std::vector<MenuItem> items;
    // One row per PlayerAction, in the enum's order, each tied to that action's key, followed by
    // Restore defaults and Back.
    for (size_t index = 0; index < playerActionCount; ++index) {
        const auto action = static_cast<PlayerAction>(index);
        MenuItem item;
        item.kind = MenuItemKind::KeyBinding;
        item.label = playerActionLabel(action);
        item.setting = settingsKeyFor(action).id;
        item.action = action;
        items.push_back(item);
    }
    items.push_back(button(translatable("Restore defaults"), MenuCommand::RestoreDefaults));
    items.push_back(button(translatable("Back"), MenuCommand::Back));
    return items;
}

// Steps from the minimum to `value`, to be rounded the way the caller needs.
double gridSteps(const MenuSlider& slider, double value) { return (value - slider.minimum) / slider.step; }

double clampToRange(const MenuSlider& slider, double value) {
    return std::clamp(value, slider.minimum, slider.maximum);
}

}  // namespace

const std::vector<MenuItem>& menuItems(MenuPage page) {
    // Each list is built on the first call and kept for the program's life, so returned references
    // stay valid. The Levels list here holds only Back.
    static const std::vector<MenuItem> pause = {
        button(translatable("Resume"), MenuCommand::Resume),
        button(translatable("Settings"), MenuCommand::OpenSettings),
        button(translatable("Controls"), MenuCommand::OpenControls),
        button(translatable("Accessibility"), MenuCommand::OpenAccessibility),
        button(translatable("Levels"), MenuCommand::OpenLevels),
        button(translatable("Quit"), MenuCommand::Quit),
    };
    static const std::vector<MenuItem> settingsPage = {
        volume(translatable("Master volume"), SettingId::MasterVolume),
        volume(translatable("Music volume"), SettingId::MusicVolume),
        volume(translatable("Effects volume"), SettingId::EffectsVolume),
        slider(translatable("Mouse sensitivity"), SettingId::MouseSensitivity, {{}, 0.1, 5.0, 0.1, 1, ""}),
        toggle(translatable("Invert mouse"), SettingId::InvertMouse),
        slider(translatable("Field of view"), SettingId::FieldOfView,
               {{}, 30.0, 120.0, 5.0, 0, "\xC2\xB0"}),  // degree sign
        toggle(translatable("Full screen"), SettingId::Fullscreen),
        toggle(translatable("Vsync"), SettingId::Vsync),
        toggle(translatable("Pause on focus loss"), SettingId::PauseOnFocusLoss),
        toggle(translatable("Show timer"), SettingId::ShowTimer),
        slider(translatable("Pad look speed"), SettingId::PadLookSpeed,
               {{}, 30.0, 360.0, 10.0, 0, "\xC2\xB0/s"}),
        toggle(translatable("Invert pad look"), SettingId::InvertPadLook),
        toggle(translatable("Ghost"), SettingId::Ghost),
        button(translatable("Back"), MenuCommand::Back),
    };
    static const std::vector<MenuItem> controls = controlsItems();
    static const std::vector<MenuItem> accessibility = {
        slider(translatable("Text size"), SettingId::TextScale,
               {{}, 0.75, 2.0, 0.25, 2, "\xC3\x97"}),  // multiplication sign
        toggle(translatable("Hold to run"), SettingId::HoldToRun),
        toggle(translatable("Captions"), SettingId::Captions),
        button(translatable("Back"), MenuCommand::Back),
    };
    static const std::vector<MenuItem> levels = {button(translatable("Back"), MenuCommand::Back)};
    // Accessibility breaks out of the switch to the final return, so every path returns a list;
    // menuPageTitle is shaped the same way.
    switch (page) {
        case MenuPage::Pause:
            return pause;
        case MenuPage::Settings:
            return settingsPage;
        case MenuPage::Controls:
            return controls;
        case MenuPage::Levels:
            return levels;
        case MenuPage::Accessibility:
            break;
    }
    return accessibility;
}

const char* menuPageTitle(MenuPage page) {
    switch (page) {
        case MenuPage::Pause:
            return translated("Paused");
        case MenuPage::Settings:
            return translated("Settings");
        case MenuPage::Controls:
            return translated("Controls");
        case MenuPage::Levels:
            return translated("Levels");
        case MenuPage::Accessibility:
            break;
    }
    return translated("Accessibility");
}

double sliderValue(const MenuSlider& slider, const Settings& values) {
    return std::visit([&values](auto field) { return static_cast<double>(values.*field); }, slider.field);
}

bool setSliderValue(const MenuSlider& slider, double value, Settings& values) {
    // The value is compared as read back after storing, so a store that rounds to the old value
    // reports no change: an int field at 50 given 50.4 stores 50 and returns false.
    const double before = sliderValue(slider, values);
    if (const auto* integer = std::get_if<int Settings::*>(&slider.field)) {
        // std::lround rounds halves away from zero, so 2.5 stores 3.
        values.** integer = static_cast<int>(std::lround(value));
    } else {
        values.*std::get<float Settings::*>(slider.field) = static_cast<float>(value);
    }
    return sliderValue(slider, values) != before;
}

double steppedSliderValue(const MenuSlider& slider, double value, int steps) {
    if (steps == 0) {
        return value;
    }
    // On the 0.1 to 5.0 sensitivity grid, 1.1 lies about 10 steps up; stepping down, ceil(10 -
    // 1e-6) is 10, and 9 steps gives 1.0. Off the grid, a volume of 42 is 8.4 steps: up floors to
    // 8 and lands on 45, down ceils to 9 and lands on 40.
    const double position = gridSteps(slider, value);
    // The grid value below (or above) an off-grid value is the first step that way.
    const double onGrid =
        steps > 0 ? std::floor(position + onGridTolerance) : std::ceil(position - onGridTolerance);
    const double stepped = clampToRange(slider, slider.minimum + (onGrid + steps) * slider.step);
    // A value already past the range is left alone instead of being pulled back against the step:
    // a volume of 105 stepped up clamps to 100, which is below 105, so 105 is returned.
    const bool movedAgainst = steps > 0 ? stepped < value : stepped > value;
    return movedAgainst ? value : stepped;
}

double sliderValueAt(const MenuSlider& slider, double fraction) {
    // The fraction is clamped, mapped over the range and rounded to the nearest step. For field of
    // view, 30 to 120 in 5s, fraction 0.52 wants 76.8, which is 9.36 steps, rounds to 9 and gives
    // 75.
    const double wanted = slider.minimum + std::clamp(fraction, 0.0, 1.0) * (slider.maximum - slider.minimum);
    return clampToRange(slider, slider.minimum + std::round(gridSteps(slider, wanted)) * slider.step);
}

double sliderFraction(const MenuSlider& slider, double value) {
    // Values outside the range draw as an empty or full track; a volume of 42 gives 0.42.
    return std::clamp((value - slider.minimum) / (slider.maximum - slider.minimum), 0.0, 1.0);
}

void formatMenuValue(const MenuItem& item, const Settings& values, char* buffer, size_t bufferSize) {
    // A zero-sized buffer is left untouched; otherwise the buffer is always terminated, and stays
    // empty for buttons and Levels rows.
    if (bufferSize == 0) {
        return;
    }
    buffer[0] = '\0';
    switch (item.kind) {
        case MenuItemKind::Button:
        case MenuItemKind::LevelsRow:
            break;
        case MenuItemKind::Slider:
            // Decimals and unit come from the slider's range: a text size of 1.25 with 2 decimals
            // prints 1.25 followed by its unit.
            std::snprintf(buffer, bufferSize, "%.*f%s", item.slider.decimals,
                          sliderValue(item.slider, values), item.slider.unit);
            break;
        case MenuItemKind::Toggle:
            std::snprintf(buffer, bufferSize, "%s",
                          values.*item.toggle ? translated("On") : translated("Off"));
            break;
        case MenuItemKind::KeyBinding: {
            // The binding is looked up by the action's index into keyBindings, and a key that
            // keyName cannot name shows as a question mark.
            const char* name = keyName(values.keyBindings[static_cast<size_t>(item.action)]);
            std::snprintf(buffer, bufferSize, "%s", name != nullptr ? name : "?");
            break;
        }
    }
}
