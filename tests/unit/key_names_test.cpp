// Key names and player actions: every key GLFW defines has one name that leads back to it, the
// names are the ones a player reads, the fixed keys are refused, and the default bindings are free.
#include "core/KeyNames.h"
#include "core/PlayerActions.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The key codes GLFW's header defines, read from the header itself rather than from a list of ours.
std::map<std::string, int> keysDefinedByGlfw() {
    // The header is read from a fixed system path; if it is absent the stream yields nothing, the
    // map comes back empty and the size check in the first test fails instead of every loop
    // passing with no keys.
    std::ifstream header("/usr/include/GLFW/glfw3.h");
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    // Only defines whose value is a decimal literal match, so a key constant defined as another
    // constant's name is left out.
    const std::regex define("#define (GLFW_KEY_[A-Z0-9_]+) +(-?[0-9]+)");
    std::map<std::string, int> keys;
    for (std::sregex_iterator match(source.begin(), source.end(), define), end; match != end; ++match) {
        keys[(*match)[1]] = std::stoi((*match)[2]);
    }
    // GLFW_KEY_UNKNOWN is no key and has no name; the gap scan below still covers its code and
    // expects keyName to give nullptr for it.
    keys.erase("GLFW_KEY_UNKNOWN");
    return keys;
}

TEST(KeyNames, EveryKeyGlfwDefinesHasOneNameLeadingBackToIt) {
    const std::map<std::string, int> defined = keysDefinedByGlfw();
    ASSERT_GT(defined.size(), 100u);
    std::set<std::string> names;
    for (const auto& [constant, key] : defined) {
        const char* name = keyName(key);
        ASSERT_NE(name, nullptr) << constant;
        EXPECT_NE(std::string(name), "") << constant;
        EXPECT_EQ(keyFromName(name), key) << constant << " " << name;
        names.insert(name);
    }
    std::set<int> codes;
    for (const auto& entry : defined) {
        codes.insert(entry.second);
    }
    // Fewer distinct names than distinct codes would mean two keys share a name, and keyFromName
    // could lead back to only one of them.
    EXPECT_EQ(names.size(), codes.size());
    // Every code from GLFW_KEY_UNKNOWN to ten past the last key that no constant defines must have
    // no name, so gaps inside the range are checked as well as the ends.
    for (int key = GLFW_KEY_UNKNOWN; key <= GLFW_KEY_LAST + 10; ++key) {
        if (codes.count(key) == 0) {
            EXPECT_EQ(keyName(key), nullptr) << key;
        }
    }
}

TEST(KeyNames, NamesAreThoseAPlayerReads) {
    const std::pair<int, const char*> cases[] = {
        {GLFW_KEY_W, "W"},
        {GLFW_KEY_3, "3"},
        {GLFW_KEY_SPACE, "Space"},
        {GLFW_KEY_TAB, "Tab"},
        {GLFW_KEY_ENTER, "Enter"},
        {GLFW_KEY_LEFT_SHIFT, "Left Shift"},
        {GLFW_KEY_RIGHT_CONTROL, "Right Ctrl"},
        {GLFW_KEY_UP, "Up"},
        {GLFW_KEY_KP_5, "Keypad 5"},
        {GLFW_KEY_KP_ENTER, "Keypad Enter"},
        {GLFW_KEY_F10, "F10"},
        {GLFW_KEY_F25, "F25"},
        {GLFW_KEY_SEMICOLON, ";"},
        {GLFW_KEY_BACKSLASH, "\\"},
        {GLFW_KEY_PAGE_DOWN, "Page Down"},
        {GLFW_KEY_PAUSE, "Pause"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_STREQ(keyName(key), name);
        EXPECT_EQ(keyFromName(name), key) << name;
    }
    // Lookup is exact: case counts, and so do spaces around a name or missing inside one; F26 is
    // past the last function key GLFW defines; plain Shift or Ctrl names no key, since only the
    // left and right keys have names.
    for (const char* notAName : {"", "space", "w", " W", "W ", "Keypad5", "F26", "Shift", "Ctrl"}) {
        EXPECT_EQ(keyFromName(notAName), std::nullopt) << "'" << notAName << "'";
    }
}

TEST(KeyNames, OnlyTheFixedKeysAreReserved) {
    std::set<int> reserved = {GLFW_KEY_ESCAPE,  GLFW_KEY_1,         GLFW_KEY_2,
                              GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_DOWN, GLFW_KEY_PAUSE};
    // F1 to F12 are added by code, which relies on GLFW numbering them consecutively.
    for (int key = GLFW_KEY_F1; key <= GLFW_KEY_F12; ++key) {
        reserved.insert(key);
    }
    for (const auto& [constant, key] : keysDefinedByGlfw()) {
        // Every defined key is checked both ways, so a key reserved beyond this set also fails.
        EXPECT_EQ(isReservedKey(key), reserved.count(key) == 1) << constant;
    }
}

TEST(PlayerActions, LabelsAndDefaultKeys) {
    // A new action without a row here gets a null label and key 0 from value-initialisation, so
    // the label check fails for it.
    const std::pair<const char*, int> expected[playerActionCount] = {
        {"Walk forward", GLFW_KEY_W}, {"Walk back", GLFW_KEY_S},   {"Walk left", GLFW_KEY_A},
        {"Walk right", GLFW_KEY_D},   {"Roll turn", GLFW_KEY_TAB}, {"Use", GLFW_KEY_SPACE},
        {"Flashlight", GLFW_KEY_F},   {"Run", GLFW_KEY_3},         {"Next level", GLFW_KEY_ENTER},
        {"Pause", GLFW_KEY_P},
    };
    const std::array<int, playerActionCount> keys = defaultKeyBindings();
    for (size_t i = 0; i < playerActionCount; ++i) {
        EXPECT_STREQ(playerActionLabel(static_cast<PlayerAction>(i)), expected[i].first);
        EXPECT_EQ(keys[i], expected[i].second) << expected[i].first;
        // Each default must also avoid the fixed keys checked above.
        EXPECT_FALSE(isReservedKey(keys[i])) << expected[i].first;
    }
}

}  // namespace
