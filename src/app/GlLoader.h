// Loads the OpenGL entry points once the window's context is current. Ends the process on failure.
#pragma once

void initGl();
