// What the X server shows in a GLFW window: the picture a player sees after the last buffer swap,
// read back from the server rather than from GL, whose back buffer may no longer hold it and whose
// front buffer a software driver need not keep. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

struct GLFWwindow;

// `width` by `height` pixels from the window's lower left corner as 8-bit RGB, bottom row first (as
// glReadPixels gives them); empty when the server cannot give the picture.
std::vector<unsigned char> shownPicture(GLFWwindow* window, int32_t width, int32_t height);
