/*
 * Maps GLFW key codes to the names used in the settings file and on the controls screen, and maps
 * names back to codes. Both directions search one table linearly. The table is built on first use:
 * hand-named keys first, then letter, digit, keypad-digit and F-key rows made by counting up from
 * each row's first code. Both lookups return the first match, so each code and each name should
 * appear only once. Two further tests mark the keys no action may take and the keys the menu moves
 * with.
 */
#include "core/KeyNames.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

namespace {

// One table row: a GLFW code and its name. The name lives as long as the static table, so pointers
// from c_str() stay valid for the rest of the process.
struct NamedKey {
    int key;
    std::string name;
};

// Rows of keys that count up by one code: letters, digits, function keys, keypad digits.
void addCountedKeys(std::vector<NamedKey>& keys, int firstKey, int count, const std::string& prefix,
                    char firstCharacter) {
    for (int i = 0; i < count; ++i) {
        // Code firstKey+i is named prefix plus the character firstCharacter+i. For example, prefix
        // "Keypad " with '0' and i = 5 gives "Keypad 5". This works only while both the GLFW codes
        // and the characters run on by one through the row.
        keys.push_back({firstKey + i, prefix + static_cast<char>(firstCharacter + i)});
    }
}

std::vector<NamedKey> buildNamedKeys() {
    // Keys whose codes or names do not count up in a row are named one by one.
    std::vector<NamedKey> keys = {
        {GLFW_KEY_SPACE, "Space"},
        {GLFW_KEY_APOSTROPHE, "'"},
        {GLFW_KEY_COMMA, ","},
        {GLFW_KEY_MINUS, "-"},
        {GLFW_KEY_PERIOD, "."},
        {GLFW_KEY_SLASH, "/"},
        {GLFW_KEY_SEMICOLON, ";"},
        {GLFW_KEY_EQUAL, "="},
        {GLFW_KEY_LEFT_BRACKET, "["},
        {GLFW_KEY_BACKSLASH, "\\"},
        {GLFW_KEY_RIGHT_BRACKET, "]"},
        {GLFW_KEY_GRAVE_ACCENT, "`"},
        {GLFW_KEY_WORLD_1, "World 1"},
        {GLFW_KEY_WORLD_2, "World 2"},
        {GLFW_KEY_ESCAPE, "Escape"},
        {GLFW_KEY_ENTER, "Enter"},
        {GLFW_KEY_TAB, "Tab"},
        {GLFW_KEY_BACKSPACE, "Backspace"},
        {GLFW_KEY_INSERT, "Insert"},
        {GLFW_KEY_DELETE, "Delete"},
        {GLFW_KEY_RIGHT, "Right"},
        {GLFW_KEY_LEFT, "Left"},
        {GLFW_KEY_DOWN, "Down"},
        {GLFW_KEY_UP, "Up"},
        {GLFW_KEY_PAGE_UP, "Page Up"},
        {GLFW_KEY_PAGE_DOWN, "Page Down"},
        {GLFW_KEY_HOME, "Home"},
        {GLFW_KEY_END, "End"},
        {GLFW_KEY_CAPS_LOCK, "Caps Lock"},
        {GLFW_KEY_SCROLL_LOCK, "Scroll Lock"},
        {GLFW_KEY_NUM_LOCK, "Num Lock"},
        {GLFW_KEY_PRINT_SCREEN, "Print Screen"},
        {GLFW_KEY_PAUSE, "Pause"},
        {GLFW_KEY_KP_DECIMAL, "Keypad ."},
        {GLFW_KEY_KP_DIVIDE, "Keypad /"},
        {GLFW_KEY_KP_MULTIPLY, "Keypad *"},
        {GLFW_KEY_KP_SUBTRACT, "Keypad -"},
        {GLFW_KEY_KP_ADD, "Keypad +"},
        {GLFW_KEY_KP_ENTER, "Keypad Enter"},
        {GLFW_KEY_KP_EQUAL, "Keypad ="},
        {GLFW_KEY_LEFT_SHIFT, "Left Shift"},
        {GLFW_KEY_LEFT_CONTROL, "Left Ctrl"},
        {GLFW_KEY_LEFT_ALT, "Left Alt"},
        {GLFW_KEY_LEFT_SUPER, "Left Super"},
        {GLFW_KEY_RIGHT_SHIFT, "Right Shift"},
        {GLFW_KEY_RIGHT_CONTROL, "Right Ctrl"},
        {GLFW_KEY_RIGHT_ALT, "Right Alt"},
        {GLFW_KEY_RIGHT_SUPER, "Right Super"},
        {GLFW_KEY_MENU, "Menu"},
    };
    addCountedKeys(keys, GLFW_KEY_A, 26, "", 'A');
    addCountedKeys(keys, GLFW_KEY_0, 10, "", '0');
    addCountedKeys(keys, GLFW_KEY_KP_0, 10, "Keypad ", '0');
    // F-keys use to_string rather than one added character, so two-digit numbers work: number 12
    // gives code GLFW_KEY_F1 + 11, named "F12".
    for (int number = 1; number <= 25; ++number) {
        keys.push_back({GLFW_KEY_F1 + number - 1, "F" + std::to_string(number)});
    }
    return keys;
}

const std::vector<NamedKey>& namedKeys() {
    // A function-local static is built once, on the first call, and the language makes that first
    // initialisation thread-safe, which is what lets any thread use the lookups.
    static const std::vector<NamedKey> keys = buildNamedKeys();
    return keys;
}

}  // namespace

const char* keyName(int glfwKey) {
    // The returned pointer points into the static table, so callers may keep it.
    for (const NamedKey& named : namedKeys()) {
        if (named.key == glfwKey) {
            return named.name.c_str();
        }
    }
    return nullptr;
}

std::optional<int> keyFromName(std::string_view name) {
    // The comparison is exact and case-sensitive over the whole string, so only names spelled
    // exactly as keyName gives them match.
    for (const NamedKey& named : namedKeys()) {
        if (named.name == name) {
            return named.key;
        }
    }
    return std::nullopt;
}

bool isReservedKey(int glfwKey) {
    // F1 to F12 are tested as one range of consecutive GLFW codes; F13 and above stay free to
    // bind. Binding Pause, or digit 1 or 2, is refused here even though those keys have names.
    return glfwKey == GLFW_KEY_ESCAPE || (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) ||
           glfwKey == GLFW_KEY_1 || glfwKey == GLFW_KEY_2 || glfwKey == GLFW_KEY_PAGE_UP ||
           glfwKey == GLFW_KEY_PAGE_DOWN || glfwKey == GLFW_KEY_PAUSE;
}

bool isMenuKey(int glfwKey) {
    return glfwKey == GLFW_KEY_UP || glfwKey == GLFW_KEY_DOWN || glfwKey == GLFW_KEY_LEFT ||
           glfwKey == GLFW_KEY_RIGHT || glfwKey == GLFW_KEY_ENTER || glfwKey == GLFW_KEY_KP_ENTER ||
           glfwKey == GLFW_KEY_SPACE;
}
