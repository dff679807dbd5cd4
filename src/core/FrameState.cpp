/*
 * Holds the one global FrameState; resetting assigns a freshly default-built value.
 */
#include "core/FrameState.h"

FrameState frameState;

void resetFrameState() { frameState = FrameState{}; }
