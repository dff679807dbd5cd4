// Runner for the GL tests: opens a hidden window with a current 3.3 core context, then runs the tests.
#include "GlTestContext.h"

#include "app/window/GlLoader.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {
// The hidden test window, which tests reach through glTestWindow.
GLFWwindow* window = nullptr;
}

GLFWwindow* glTestWindow() { return window; }

// Google Test takes its own flags before GLFW starts. A failure to start GLFW or to get the
// context ends the run with 1.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!glfwInit()) {
        std::fprintf(stderr, "GL tests need a display (run them under Xvfb)\n");
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(800, 600, "Corvalen tests", nullptr, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "could not open a 3.3 core context\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    initGl();
    // Clears any error flag left from loading the GL functions, so tests that expect GL_NO_ERROR
    // see only their own errors.
    glGetError();
    const int result = RUN_ALL_TESTS();
    glfwDestroyWindow(window);
    glfwTerminate();
    return result;
}
