// The GLFW key callback: the game's whole key table. Installed on the window at start-up and run
// inside glfwPollEvents, so its effects are seen by the next frame.
#pragma once

struct GLFWwindow;

void keyCallback(GLFWwindow* window, int key, int scanCode, int action, int modifiers);
