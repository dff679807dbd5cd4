/*
 * Loads GL entry points through GLEW and ends the process on failure. It then overwrites a few
 * core entry points with pointers taken from the current context.
 */
#include "app/GlLoader.h"

#include "core/Console.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

template <typename EntryPoint>
void replaceWhenFound(EntryPoint& entryPoint, GlEntryPointLookup lookup, const char* name) {
    // A null lookup result keeps whatever pointer GLEW had set.
    if (const auto found = lookup(name)) {
        entryPoint = reinterpret_cast<EntryPoint>(found);
    }
}

}  // namespace

void refetchCoreEntryPoints(GlEntryPointLookup lookup) {
    replaceWhenFound(glGenVertexArrays, lookup, "glGenVertexArrays");
    replaceWhenFound(glBindVertexArray, lookup, "glBindVertexArray");
    replaceWhenFound(glDeleteVertexArrays, lookup, "glDeleteVertexArrays");
    replaceWhenFound(glGenerateMipmap, lookup, "glGenerateMipmap");
}

void initGl() {
    // fatalError exits, so nothing runs after a failed init.
    if (glewInit() != GLEW_OK) {
        fatalError("Failed to initialize glew");
    }
    // GLEW may leave these unset in a core profile; fetch them straight from the context.
    refetchCoreEntryPoints(glfwGetProcAddress);
}
