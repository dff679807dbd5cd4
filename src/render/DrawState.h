// The GL state the level's passes switch: blending, off for opaque surfaces and as the transparency
// toggle says for the rest, and a scissor box around a screen rectangle. Main thread, GL context
// current.
#pragma once

#include "camera/ViewVolume.h"

// GL blending with the game's function (source alpha over the rest), or none.
void setBlending(bool on);

// Limits drawing to the pixels of the current viewport that `rect` touches, until stopScissor.
void scissorTo(const ScreenRect& rect);
void stopScissor();
