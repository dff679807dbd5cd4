// The GLFW pointer callbacks: while the game is paused, the mouse moves the pause menu's focus,
// clicks its items and turns its sliders with the wheel; otherwise they do nothing (mouse look
// reads the cursor itself). Installed on the window at start-up; main thread only.
#pragma once

struct GLFWwindow;

void cursorMoveCallback(GLFWwindow* window, double cursorX, double cursorY);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int modifiers);
void scrollCallback(GLFWwindow* window, double xOffset, double yOffset);
