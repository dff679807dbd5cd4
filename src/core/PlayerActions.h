// The things a player does with a key, in the order the controls list them, the words that name
// them and the keys that do them unless the settings bind others. Plain data; any thread may read it.
#pragma once

#include <array>
#include <cstddef>

enum class PlayerAction {
    WalkForward,
    WalkBackward,
    WalkLeft,
    WalkRight,
    RollTurn,
    Use,
    Flashlight,
    Run,
    NextLevel,
    Pause
};

constexpr size_t playerActionCount = 10;
static_assert(static_cast<size_t>(PlayerAction::Pause) + 1 == playerActionCount,
              "one count for every action");

// The action's English name ("Walk forward", "Roll turn"), for translated() where it is shown.
const char* playerActionLabel(PlayerAction action);

// GLFW key codes, indexed by the action's value: W, S, A, D, Tab, Space, F, 3, Enter, P.
std::array<int, playerActionCount> defaultKeyBindings();
