#include "core/SettingsLines.h"

#include "core/KeyNames.h"
#include "core/PlayerActions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

namespace {

// For each action, the index of the line that last set its key; none while it holds the key it had.
using SetBy = std::array<std::optional<size_t>, playerActionCount>;

struct Refusal {
    size_t action;
    std::string why;
};

// Set by an earlier line; no line at all counts as earliest.
bool setEarlier(const std::optional<size_t>& line, const std::optional<size_t>& than) {
    return !line || (than && *line < *than);
}

std::string nameOf(int glfwKey) {
    const char* name = keyName(glfwKey);
    return name ? name : "?";
}

// The first clash in the order of the lines; none when the bindings fit together.
std::optional<Refusal> firstRefusal(const std::array<int, playerActionCount>& keys, const SetBy& setBy) {
    std::vector<size_t> byLine;
    for (size_t action = 0; action < playerActionCount; ++action) {
        if (setBy[action]) {
            byLine.push_back(action);
        }
    }
    std::sort(byLine.begin(), byLine.end(), [&setBy](size_t a, size_t b) { return *setBy[a] < *setBy[b]; });
    for (const size_t action : byLine) {
        const int key = keys[action];
        if (static_cast<PlayerAction>(action) == PlayerAction::Pause && isMenuKey(key)) {
            return Refusal{action, nameOf(key) + " is a menu key"};
        }
        for (size_t other = 0; other < playerActionCount; ++other) {
            if (other != action && keys[other] == key && setEarlier(setBy[other], setBy[action])) {
                return Refusal{action, nameOf(key) + " is taken by " +
                                           playerActionLabel(static_cast<PlayerAction>(other))};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void applySettingsLines(const std::vector<SettingsLine>& lines, Settings& target, std::ostream& refusals) {
    const std::array<int, playerActionCount> keysBefore = target.keyBindings;
    SetBy setBy;
    for (size_t index = 0; index < lines.size(); ++index) {
        const SettingsKey* key = applySettingsLine(lines[index].text, target);
        if (const KeyBindingSetting* binding = key ? std::get_if<KeyBindingSetting>(&key->field) : nullptr) {
            setBy[static_cast<size_t>(binding->action)] = index;
        }
    }
    // A refused action holds its old key as if no line had set it, so the loop ends.
    while (const std::optional<Refusal> refusal = firstRefusal(target.keyBindings, setBy)) {
        const SettingsLine& line = lines[*setBy[refusal->action]];
        refusals << line.place << ": " << line.text << " refused: " << refusal->why << std::endl;
        target.keyBindings[refusal->action] = keysBefore[refusal->action];
        setBy[refusal->action].reset();
    }
}
