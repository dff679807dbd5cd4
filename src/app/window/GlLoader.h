// Loads the OpenGL entry points once the window's context is current. Ends the process on failure.
#pragma once

void initGl();

// Whether glewInit's result leaves the game with working entry points. GLEW built for GLX (as
// Debian ships it) loads them and then fails with GLEW_ERROR_NO_GLX_DISPLAY under an EGL or
// Wayland context; that one failure is harmless when the core entry points are loaded.
bool glewResultUsable(unsigned int glewResult, bool coreEntryPointsLoaded);

// A name-to-entry-point lookup of the window system's kind (glfwGetProcAddress); null when unknown.
using GlEntryPoint = void (*)();
using GlEntryPointLookup = GlEntryPoint (*)(const char* name);

// Puts the context's own vertex-array and mipmap entry points, as `lookup` finds them, into GLEW's
// pointers. A name the lookup does not know keeps the entry point GLEW found. initGl calls it with
// the window system's lookup.
void refetchCoreEntryPoints(GlEntryPointLookup lookup);
