/*
 * Tests the GL loading path. refetchCoreEntryPoints replaces four GLEW-loaded function pointers
 * with what a window-system lookup returns, but keeps GLEW's pointer when the lookup yields null.
 * glewResultUsable decides which glewInit results are accepted, and initGl must load and draw on
 * an EGL context. The fixture copies the four pointers when it is built and puts them back in
 * TearDown, so a test that refetches them hands the originals to later tests. EglContext makes its
 * own context current for its lifetime; on destruction it makes the shared test window current
 * again and reruns initGl.
 */
#include "GlTestContext.h"

#include "app/window/GlLoader.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// A lookup that resolves no name, so every refetched pointer should stay as GLEW set it.
GlEntryPoint knowsNothing(const char*) { return nullptr; }

// The four pointers initGl fetches again, put back after each test whatever it did to them.
class GlLoaderTest : public testing::Test {
protected:
    void TearDown() override {
        glGenVertexArrays = genVertexArrays;
        glBindVertexArray = bindVertexArray;
        glDeleteVertexArrays = deleteVertexArrays;
        glGenerateMipmap = generateMipmap;
    }

    // Copied as the fixture is constructed, before the test body runs, so they hold the pointers
    // as GLEW left them.
    const PFNGLGENVERTEXARRAYSPROC genVertexArrays = glGenVertexArrays;
    const PFNGLBINDVERTEXARRAYPROC bindVertexArray = glBindVertexArray;
    const PFNGLDELETEVERTEXARRAYSPROC deleteVertexArrays = glDeleteVertexArrays;
    const PFNGLGENERATEMIPMAPPROC generateMipmap = glGenerateMipmap;
};

TEST_F(GlLoaderTest, NamesTheWindowSystemDoesNotKnowKeepWhatGlewFound) {
    // If GLEW had left any pointer null, the comparisons below would pass even when nothing was
    // kept.
    ASSERT_TRUE(genVertexArrays && bindVertexArray && deleteVertexArrays && generateMipmap);
    refetchCoreEntryPoints(knowsNothing);
    EXPECT_EQ(glGenVertexArrays, genVertexArrays);
    EXPECT_EQ(glBindVertexArray, bindVertexArray);
    EXPECT_EQ(glDeleteVertexArrays, deleteVertexArrays);
    EXPECT_EQ(glGenerateMipmap, generateMipmap);
}

TEST_F(GlLoaderTest, NamesTheWindowSystemKnowsTakeItsEntryPoints) {
    refetchCoreEntryPoints(glfwGetProcAddress);
    // Each pointer must be exactly what GLFW returns for the same name; the cast is needed because
    // GLEW's typed pointers and GlEntryPoint are different types.
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glGenVertexArrays), glfwGetProcAddress("glGenVertexArrays"));
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glBindVertexArray), glfwGetProcAddress("glBindVertexArray"));
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glDeleteVertexArrays),
              glfwGetProcAddress("glDeleteVertexArrays"));
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glGenerateMipmap), glfwGetProcAddress("glGenerateMipmap"));
}

TEST(GlewResult, OnlyAMissingGlxDisplayAfterTheEntryPointsLoadedIsAccepted) {
    struct ResultCase {
        GLenum glewResult;
        bool coreEntryPointsLoaded;
        bool usable;
    };
    // GLEW_OK is accepted. GLEW_ERROR_NO_GLX_DISPLAY is accepted only when the core entry points
    // loaded. Every other error is refused even when they did.
    const ResultCase cases[] = {
        {GLEW_OK, true, true},
        {GLEW_ERROR_NO_GLX_DISPLAY, true, true},
        {GLEW_ERROR_NO_GLX_DISPLAY, false, false},
        {GLEW_ERROR_NO_GL_VERSION, true, false},
        {GLEW_ERROR_NO_GL_VERSION, false, false},
        {GLEW_ERROR_GL_VERSION_10_ONLY, true, false},
        {GLEW_ERROR_GLX_VERSION_11_ONLY, true, false},
    };
    for (const ResultCase& c : cases) {
        EXPECT_EQ(glewResultUsable(c.glewResult, c.coreEntryPointsLoaded), c.usable)
            << "result " << c.glewResult << " loaded " << c.coreEntryPointsLoaded;
    }
}

// A hidden window whose 3.3 core context comes from EGL instead of GLX, as under Wayland; the
// test window's context is current again when it goes.
class EglContext {
public:
    EglContext() {
        // The hint is reset right after creation so that windows created later get a native
        // context again.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        window = glfwCreateWindow(64, 64, "Corvalen EGL test", nullptr, nullptr);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        if (window != nullptr) {
            glfwMakeContextCurrent(window);
        }
    }
    ~EglContext() {
        // The test window's context is made current before anything else, so it is current again
        // even when no EGL window was made; initGl then runs against it.
        glfwMakeContextCurrent(glTestWindow());
        if (window != nullptr) {
            glfwDestroyWindow(window);
        }
        // The entry points again as the other tests found them.
        initGl();
    }
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    GLFWwindow* window = nullptr;
};

TEST_F(GlLoaderTest, LoadsAndDrawsOnAnEglContext) {
    // The runner's hints (3.3 core, hidden) still hold; only the context's source changes.
    EglContext egl;
    if (egl.window == nullptr) {
        GTEST_SKIP() << "the driver offers no EGL context for a GLFW window here";
    }
    initGl();  // ends the process when it refuses the context
    // Clears any pending error so the final check sees only errors raised by this test's calls.
    glGetError();

    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const float point[] = {0.0f, 0.0f, 0.0f};
    glBufferData(GL_ARRAY_BUFFER, sizeof(point), point, GL_STATIC_DRAW);
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    // A minimal core-profile vertex shader; compiling it shows that the shader entry points work
    // on the EGL context.
    const char* source = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_TRUE);

    glViewport(0, 0, 64, 64);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Reads the centre pixel of the 64x64 window; after clearing to (0, 1, 0, 1) it should read 0,
    // 255, 0.
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glDeleteShader(shader);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace
