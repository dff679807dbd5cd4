/*
 * Holds each player action's English label and default GLFW key in one constant table indexed by
 * the action's enum value. Both functions index that table by the action's value, so its rows must
 * stay in PlayerAction's order.
 */
#include "core/PlayerActions.h"

#include "core/Translation.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

struct ActionEntry {
    const char* label;
    int defaultKey;
};

// In the order of PlayerAction.
constexpr ActionEntry actionEntries[playerActionCount] = {
    {translatable("Walk forward"), GLFW_KEY_W},   {translatable("Walk back"), GLFW_KEY_S},
    {translatable("Walk left"), GLFW_KEY_A},      {translatable("Walk right"), GLFW_KEY_D},
    {translatable("Roll turn"), GLFW_KEY_TAB},    {translatable("Use"), GLFW_KEY_SPACE},
    {translatable("Flashlight"), GLFW_KEY_F},     {translatable("Run"), GLFW_KEY_3},
    {translatable("Next level"), GLFW_KEY_ENTER}, {translatable("Pause"), GLFW_KEY_P},
};

}  // namespace

const char* playerActionLabel(PlayerAction action) {
    return actionEntries[static_cast<size_t>(action)].label;
}

std::array<int, playerActionCount> defaultKeyBindings() {
    std::array<int, playerActionCount> keys{};
    // Index i gets action i's default key. For example, index 7 (Run) gets GLFW_KEY_3.
    for (size_t i = 0; i < playerActionCount; ++i) {
        keys[i] = actionEntries[i].defaultKey;
    }
    return keys;
}
