// The per-frame console report: frame time and drawn-object count when their toggles are on,
// and at most one pending OpenGL error. The main loop calls frameReport once a frame, after
// drawing and before measuring the frame time, with the game's context current.
#pragma once

#include <GL/glew.h>

void frameReport();

// The two counter lines for a window frame time in seconds; needs no GL.
void reportFrameCounters(double windowDeltaT);

// The standard-error text for an OpenGL error code, or null for GL_NO_ERROR.
const char* glErrorMessage(GLenum error);

// Fetches one OpenGL error and prints it on standard error; later ones wait for later frames.
void reportGlError();
