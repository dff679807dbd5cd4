/*
 * Starts null until the Game sets it.
 */
#include "core/PlayerState.h"

PlayerState* playerState = nullptr;
