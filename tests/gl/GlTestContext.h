// The hidden window every GL test draws into: 800x600, OpenGL 3.3 core, current on the main thread.
// Created by the GL test runner's main before any test runs.
#pragma once

struct GLFWwindow;

GLFWwindow* glTestWindow();
