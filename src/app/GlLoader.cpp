#include "app/GlLoader.h"

#include "core/Console.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

void initGl() {
    if (glewInit() != GLEW_OK) {
        fatalError("Failed to initialize glew");
    }
    // GLEW may leave these unset in a core profile; fetch them straight from the context.
    glGenVertexArrays = reinterpret_cast<PFNGLGENVERTEXARRAYSPROC>(glfwGetProcAddress("glGenVertexArrays"));
    glBindVertexArray = reinterpret_cast<PFNGLBINDVERTEXARRAYPROC>(glfwGetProcAddress("glBindVertexArray"));
    glDeleteVertexArrays =
        reinterpret_cast<PFNGLDELETEVERTEXARRAYSPROC>(glfwGetProcAddress("glDeleteVertexArrays"));
    glGenerateMipmap = reinterpret_cast<PFNGLGENERATEMIPMAPPROC>(glfwGetProcAddress("glGenerateMipmap"));
}
