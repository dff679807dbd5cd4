// Built only by the `layers` test: render sits below app, so this include must not be found.
#include "app/game/Game.h"
