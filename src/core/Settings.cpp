/*
 * Reads and writes the settings file through one constexpr table of keys. Each key ties a name, a
 * Settings member or an action's binding, and a description to its SettingId. std::visit on the
 * key's field variant picks the handler: ApplyValue parses a value string into the member and says
 * whether it was taken, and ValueText writes the member as text that reads back to the same value.
 * loadSettingsFrom reads the whole file, splits it into lines tagged with their origin, and passes
 * them to applySettingsLines for the global settings. A compile-time check keeps every id at its
 * own index with a unique name.
 */
#include "core/Settings.h"

#include "core/KeyNames.h"
#include "core/RegularFile.h"
#include "core/SettingsLines.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sstream>

// The single global instance that loadSettingsFrom fills.
Settings settings;

namespace {

// Returns text.size() when the text is empty or all blank.
size_t skipBlanks(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    return i;
}

bool isDigitAt(const std::string& text, size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// atoi's rules (leading blanks, optional sign, leading digits, the rest ignored), but a value beyond
// the int range saturates instead of being undefined. No digits gives nothing.
std::optional<int> parseLeadingInteger(const std::string& text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (!isDigitAt(text, i)) {
        return std::nullopt;
    }
    long long value = 0;
    // A negative value may reach one more than INT_MAX, so "-2147483648" parses exactly. long long
    // holds that magnitude without overflow.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; isDigitAt(text, i); ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after every digit keeps value at most limit*10+9, so a long run of digits never
        // overflows long long. For example, "99999999999" gives INT_MAX.
        if (value > limit) {
            value = limit;
        }
    }
    // Negating the clamped magnitude 2147483648 gives exactly INT_MIN.
    return static_cast<int>(negative ? -value : value);
}

// The integers' rule for decimals: leading blanks, an optional sign, digits with an optional point
// and fraction (at least one digit), the rest ignored. No number, or one beyond the float range,
// gives nothing, so the key keeps its value. No exponents, and no locale: the point is always '.'.
std::optional<float> parseDecimal(const std::string& text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // start lies after the sign, because from_chars takes no leading '+'. The sign is put back at
    // the end.
    const size_t start = i;
    size_t digits = 0;
    for (; isDigitAt(text, i); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; isDigitAt(text, i); ++i) {
            ++digits;
        }
    }
    // A lone sign or point has no digits and gives nothing, while ".5" gives 0.5 and "5." gives 5.
    if (digits == 0) {
        return std::nullopt;
    }
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
    // An error includes a value beyond double's range. The FLT_MAX test then refuses a double too
    // large for float before it is narrowed, for example "4" followed by 39 zeros.
    if (result.ec != std::errc() || value > FLT_MAX) {
        return std::nullopt;
    }
    return static_cast<float>(negative ? -value : value);
}

struct ApplyValue {
    // A reference to the value text. In applySettingsLine the substr temporary lasts through the
    // std::visit call that uses it.
    const std::string& value;
    Settings& target;

    // Each says whether the value was taken. As atoi: no digits sets 0.
    bool operator()(int Settings::*field) const {
        // Integers are always taken: "width=abc" sets 0, and a value beyond the int range
        // saturates.
        target.*field = parseLeadingInteger(value).value_or(0);
        return true;
    }
    bool operator()(bool Settings::*field) const {
        // Only the exact text "true" sets true; "True" or "true " (with a trailing blank) sets
        // false.
        target.*field = value == "true";
        return true;
    }
    bool operator()(const FloatSetting& setting) const {
        const std::optional<float> parsed = parseDecimal(value);
        // Both bounds are exclusive and a refused value leaves the field as it was. For example,
        // fieldOfView 180 is refused while 179.9 is taken.
        if (parsed && *parsed > setting.above && *parsed < setting.below) {
            target.*setting.field = *parsed;
            return true;
        }
        return false;
    }
    bool operator()(const RangedIntSetting& setting) const {
        const std::optional<int> parsed = parseLeadingInteger(value);
        // Both bounds are inclusive: masterVolume 100 is taken, while 101 is refused and the old
        // volume kept.
        if (parsed && *parsed >= setting.lowest && *parsed <= setting.highest) {
            target.*setting.field = *parsed;
            return true;
        }
        return false;
    }
    bool operator()(const RangedFloatSetting& setting) const {
        const std::optional<float> parsed = parseDecimal(value);
        // Both bounds are inclusive, so textScale 0.75 and 2 are both taken.
        if (parsed && *parsed >= setting.lowest && *parsed <= setting.highest) {
            target.*setting.field = *parsed;
            return true;
        }
        return false;
    }
    bool operator()(const KeyBindingSetting& setting) const {
        const std::optional<int> key = keyFromName(value);
        // An unknown name or a reserved key keeps the old binding. For example, "keyRun=F5" leaves
        // Run where it was, since F5 lies in F1 to F12.
        if (key && !isReservedKey(*key)) {
            target.keyBindings[static_cast<size_t>(setting.action)] = *key;
            return true;
        }
        return false;
    }
};

// The shortest decimal without an exponent that the reader turns back into `value`. The reader goes
// through double, which in rare cases rounds the float's shortest text to a neighbouring float; the
// double's own shortest text never does.
std::string decimalText(float value) {
    char text[128];
    // to_chars with only a format gives the shortest fixed text that reads back as this float. For
    // example, 0.1f gives "0.1".
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    // The text is checked through the same parser the file uses. When that lands on another float,
    // the double's longer text is written instead.
    if (parseDecimal(std::string(text, end)) == value) {
        return std::string(text, end);
    }
    end = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed).ptr;
    return std::string(text, end);
}

// The inverse of ApplyValue: each kind of field becomes text that the parser turns back into the
// same value.
struct ValueText {
    const Settings& values;

    std::string operator()(int Settings::*field) const { return std::to_string(values.*field); }
    std::string operator()(bool Settings::*field) const { return values.*field ? "true" : "false"; }
    std::string operator()(const FloatSetting& setting) const { return decimalText(values.*setting.field); }
    std::string operator()(const RangedIntSetting& setting) const {
        return std::to_string(values.*setting.field);
    }
    std::string operator()(const RangedFloatSetting& setting) const {
        return decimalText(values.*setting.field);
    }
    std::string operator()(const KeyBindingSetting& setting) const {
        const char* name = keyName(values.keyBindings[static_cast<size_t>(setting.action)]);
        // A bound code with no name is written as an empty value. On the next load keyFromName
        // refuses it, so that binding keeps its value.
        return name ? name : "";
    }
};

// In the order of SettingId: a key's id is its place here.
constexpr std::array<SettingsKey, settingIdCount> keyTable = {{
    {SettingId::Width, "width", &Settings::width, "window width in pixels"},
    {SettingId::Height, "height", &Settings::height, "window height in pixels"},
    {SettingId::Fullscreen, "fullscreen", &Settings::fullscreen, "start full screen on the primary monitor"},
    {SettingId::Framerate, "framerate", &Settings::framerate,
     "refresh rate to request in Hz; 0 requests none"},
    {SettingId::Music, "music", &Settings::music, "play the looping ambient track"},
    {SettingId::Soundfx, "soundfx", &Settings::soundfx, "play door, flashlight and other effects"},
    {SettingId::MasterVolume, "masterVolume", RangedIntSetting{&Settings::masterVolume, 0, 100},
     "loudness of all sound in percent, 0 to 100"},
    {SettingId::MusicVolume, "musicVolume", RangedIntSetting{&Settings::musicVolume, 0, 100},
     "loudness of the ambient track in percent, 0 to 100"},
    {SettingId::EffectsVolume, "effectsVolume", RangedIntSetting{&Settings::effectsVolume, 0, 100},
     "loudness of door, flashlight and other effects in percent, 0 to 100"},
    {SettingId::DebugMode, "debugMode", &Settings::debugMode,
     "no pause at exit, low-quality textures, lives refill instead of game over"},
    {SettingId::Vsync, "vsync", &Settings::vsync, "wait for the display's refresh before showing a frame"},
    // The menu goes from 0.1 to 5; at 20 one pixel of mouse already turns the view 2 degrees.
    {SettingId::MouseSensitivity, "mouseSensitivity", FloatSetting{&Settings::mouseSensitivity, 0.0f, 20.0f},
     "factor on the mouse-look rate of 0.1 degrees per pixel, above 0 and below 20"},
    {SettingId::InvertMouse, "invertMouse", &Settings::invertMouse, "moving the mouse forward looks down"},
    {SettingId::FieldOfView, "fieldOfView", FloatSetting{&Settings::fieldOfViewDegrees, 0.0f, 180.0f},
     "vertical field of view in degrees, above 0 and below 180"},
    {SettingId::PauseOnFocusLoss, "pauseOnFocusLoss", &Settings::pauseOnFocusLoss,
     "pause when the window loses the keyboard focus"},
    {SettingId::ShowTimer, "showTimer", &Settings::showTimer,
     "show the level's running time and each level's split"},
    {SettingId::KeyWalkForward, "keyWalkForward", KeyBindingSetting{PlayerAction::WalkForward},
     "key to walk forward"},
    {SettingId::KeyWalkBack, "keyWalkBack", KeyBindingSetting{PlayerAction::WalkBackward},
     "key to walk back"},
    {SettingId::KeyWalkLeft, "keyWalkLeft", KeyBindingSetting{PlayerAction::WalkLeft}, "key to walk left"},
    {SettingId::KeyWalkRight, "keyWalkRight", KeyBindingSetting{PlayerAction::WalkRight},
     "key to walk right"},
    {SettingId::KeyRollTurn, "keyRollTurn", KeyBindingSetting{PlayerAction::RollTurn},
     "key to roll onto the nearer side wall"},
    {SettingId::KeyUse, "keyUse", KeyBindingSetting{PlayerAction::Use},
     "key to use the door or air station in front of you"},
    {SettingId::KeyFlashlight, "keyFlashlight", KeyBindingSetting{PlayerAction::Flashlight},
     "key to switch the flashlight on or off"},
    {SettingId::KeyRun, "keyRun", KeyBindingSetting{PlayerAction::Run},
     "key to switch between running and walking"},
    {SettingId::KeyNextLevel, "keyNextLevel", KeyBindingSetting{PlayerAction::NextLevel},
     "key to skip to the next level"},
    {SettingId::KeyPause, "keyPause", KeyBindingSetting{PlayerAction::Pause},
     "key to pause and open the menu; the Pause key always does too"},
    {SettingId::TextScale, "textScale", RangedFloatSetting{&Settings::textScale, 0.75f, 2.0f},
     "factor on the size of every text in the window, 0.75 to 2"},
    {SettingId::HoldToRun, "holdToRun", &Settings::holdToRun,
     "run only while the run key is held instead of switching with it"},
    {SettingId::Captions, "captions", &Settings::captions,
     "write the sounds of doors and the flashlight at the bottom of the window, with their side"},
    {SettingId::PadLookSpeed, "padLookSpeed", FloatSetting{&Settings::padLookSpeedDegrees, 0.0f, 1000.0f},
     "degrees per second the right stick turns the view at full tilt, above 0 and below 1000"},
    {SettingId::InvertPadLook, "invertPadLook", &Settings::invertPadLook,
     "pushing the right stick forward looks down"},
    {SettingId::Ghost, "ghost", &Settings::ghost,
     "race a see-through ghost of the level's kept play, with splits at each door"},
}};

// Evaluated by the static_assert below at compile time. An entry out of order, a missing name or a
// repeated name stops the build.
constexpr bool eachIdHasItsPlaceAndItsOwnName() {
    for (size_t i = 0; i < keyTable.size(); ++i) {
        if (keyTable[i].id != static_cast<SettingId>(i) || keyTable[i].name == nullptr) {
            return false;
        }
        for (size_t other = 0; other < i; ++other) {
            if (std::string_view(keyTable[i].name) == keyTable[other].name) {
                return false;
            }
        }
    }
    return true;
}
static_assert(eachIdHasItsPlaceAndItsOwnName(), "every key is in the table once, at the place of its id");

}  // namespace

const std::array<SettingsKey, settingIdCount>& settingsKeys() { return keyTable; }

// Direct indexing is valid because the compile-time check ties each id to its place.
const SettingsKey& settingsKey(SettingId id) { return keyTable[static_cast<size_t>(id)]; }

// The key part must match a name exactly and case-sensitively. Names are unique, so the first
// match is the only one.
const SettingsKey* findSettingsKey(std::string_view name) {
    for (const SettingsKey& key : settingsKeys()) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

const SettingsKey& settingsKeyFor(PlayerAction action) {
    for (const SettingsKey& key : settingsKeys()) {
        // get_if gives null for every field kind other than a key binding, so only binding entries
        // are compared.
        const KeyBindingSetting* binding = std::get_if<KeyBindingSetting>(&key.field);
        if (binding && binding->action == action) {
            return key;
        }
    }
    // Every action has its key in the table above; the settings tests check it.
    std::abort();
}

std::string settingValueText(const SettingsKey& key, const Settings& values) {
    return std::visit(ValueText{values}, key.field);
}

const SettingsKey* applySettingsLine(const std::string& line, Settings& target) {
    // The line splits at the first '=', so a value may itself contain '='. The key part takes no
    // blanks: "width = 800" names no key.
    const size_t separator = line.find('=');
    if (separator == std::string::npos) {
        return nullptr;
    }
    const SettingsKey* known = findSettingsKey(std::string_view(line).substr(0, separator));
    // Null both for an unknown key and for a refused value; the key only when its value was taken.
    if (known && std::visit(ApplyValue{line.substr(separator + 1), target}, known->field)) {
        return known;
    }
    return nullptr;
}

bool loadSettingsFrom(const std::string& path, std::ostream& refusals) {
    // Read whole before any line applies, so a file that fails part way changes nothing.
    std::string text;
    if (!readRegularFile(path, text)) {
        // False only when the file cannot be read. Unknown keys and refused values still give
        // true.
        return false;
    }
    std::vector<SettingsLine> lines;
    // getline splits on LF. A last line without LF is still read, and a final LF adds no empty
    // line.
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        // A CR before the LF belongs to the line end, as in a text-mode read on Windows.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Lines are numbered from 1, blank ones included, so each line's origin "path:N" points at
        // its place in the file.
        lines.push_back({line, path + ":" + std::to_string(lines.size() + 1)});
    }
    applySettingsLines(lines, settings, refusals);
    return true;
}
