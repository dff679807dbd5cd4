#include "app/window/GlLoader.h"

#include "core/Console.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

template <typename EntryPoint>
void replaceWhenFound(EntryPoint& entryPoint, GlEntryPointLookup lookup, const char* name) {
    if (const auto found = lookup(name)) {
        entryPoint = reinterpret_cast<EntryPoint>(found);
    }
}

// The context reports version 3.3 and GLEW found that version's entry points and the ones the
// game draws with.
bool coreEntryPointsLoaded() {
    return GLEW_VERSION_3_3 && glCreateShader != nullptr && glGenBuffers != nullptr &&
           glGenVertexArrays != nullptr;
}

}  // namespace

bool glewResultUsable(unsigned int glewResult, bool coreEntryPointsLoaded) {
    return glewResult == GLEW_OK || (glewResult == GLEW_ERROR_NO_GLX_DISPLAY && coreEntryPointsLoaded);
}

void refetchCoreEntryPoints(GlEntryPointLookup lookup) {
    replaceWhenFound(glGenVertexArrays, lookup, "glGenVertexArrays");
    replaceWhenFound(glBindVertexArray, lookup, "glBindVertexArray");
    replaceWhenFound(glDeleteVertexArrays, lookup, "glDeleteVertexArrays");
    replaceWhenFound(glGenerateMipmap, lookup, "glGenerateMipmap");
}

void initGl() {
    const GLenum glewResult = glewInit();
    // GLEW may leave these unset in a core profile; fetch them straight from the context.
    refetchCoreEntryPoints(glfwGetProcAddress);
    if (!glewResultUsable(glewResult, coreEntryPointsLoaded())) {
        fatalError("Failed to initialize glew");
    }
}
