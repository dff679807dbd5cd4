// The commands that move the current camera: walking, running and the roll turn. They need no Game,
// so tests of the key table can drive them alone. Main thread, between frames.
#pragma once

#include "app/input/KeyCommands.h"

// Carries out `command` on the current camera when it is one of these; `pressed` tells a walking
// key's press from its release. Returns false for any other command, leaving it to the caller.
bool runPlayerCommand(KeyCommand command, bool pressed);
