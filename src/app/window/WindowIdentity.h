// How a desktop tells the game's window apart: its X11 class, which the desktop entry's
// StartupWMClass names, and its icon, read from the game folder's icons/. The Window uses both while
// it opens, on the main thread; reading the icons needs no window.
#pragma once

#include "render/ImageFile.h"

#include <string>
#include <vector>

struct GLFWwindow;

// The class and instance names for the next window GLFW creates; after glfwInit.
void hintWindowClass();

// Every PNG in `folder`, decoded to RGBA with the top row first, in file-name order; files that
// cannot be read are left out.
std::vector<DecodedImage> readWindowIcons(const std::string& folder);

// The icons of "icons/" on the window; without any the desktop shows its default icon.
void setWindowIcon(GLFWwindow* window);
