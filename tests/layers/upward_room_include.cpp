// Built only by the `rooms` test: the menu room sits below the game room, so this include must not
// be found.
#include "app/game/Game.h"
