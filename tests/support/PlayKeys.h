// A key as the game hears it while playing, for tests without a Game: routed as in play, then
// carried out by the player's and the debug commands. Main thread, like the game's own input.
#pragma once

#include "app/debug/DebugCommands.h"
#include "app/input/InputRouter.h"
#include "app/input/PlayerCommands.h"

inline void playKey(int key, int action) {
    static InputRouter router;
    const InputRoute route = router.route(keyEvent(key, action), InputMode::Playing);
    if (route.target == InputTarget::Command && !runPlayerCommand(route.command, route.pressed)) {
        runDebugCommand(route.command);
    }
}
