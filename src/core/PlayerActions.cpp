#include "core/PlayerActions.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

struct ActionEntry {
    const char* label;
    int defaultKey;
};

// In the order of PlayerAction.
constexpr ActionEntry actionEntries[playerActionCount] = {
    {"Walk forward", GLFW_KEY_W}, {"Walk back", GLFW_KEY_S},   {"Walk left", GLFW_KEY_A},
    {"Walk right", GLFW_KEY_D},   {"Roll turn", GLFW_KEY_TAB}, {"Use", GLFW_KEY_SPACE},
    {"Flashlight", GLFW_KEY_F},   {"Run", GLFW_KEY_3},         {"Next level", GLFW_KEY_ENTER},
    {"Pause", GLFW_KEY_P},
};

}  // namespace

const char* playerActionLabel(PlayerAction action) {
    return actionEntries[static_cast<size_t>(action)].label;
}

std::array<int, playerActionCount> defaultKeyBindings() {
    std::array<int, playerActionCount> keys{};
    for (size_t i = 0; i < playerActionCount; ++i) {
        keys[i] = actionEntries[i].defaultKey;
    }
    return keys;
}
