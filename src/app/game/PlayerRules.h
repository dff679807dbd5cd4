// The player's per-frame counter rules and the flashlight switch, kept free of the Game so they
// can be tested alone. `lightOn` is the level flashlight's `on` flag (0 or 1). Main thread only.
#pragma once

#include "core/PlayerState.h"

#include <cstdint>

// Air drain and lives, grace time, energy drain and the automatic switch-off for one frame.
void stepPlayerCounters(PlayerState& player, int32_t& lightOn, double deltaT, bool debugMode);

// The F key without its sound: with energy the light toggles; without, it toggles for a half-second
// grace time and prints "recharged Flashlight for half a second".
void switchFlashlight(PlayerState& player, int32_t& lightOn);
