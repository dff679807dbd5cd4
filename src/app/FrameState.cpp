/*
 * Holds the shared FrameState; resetting assigns a default-built value.
 */
#include "app/FrameState.h"

FrameState frameState;

void resetFrameState() { frameState = FrameState{}; }
